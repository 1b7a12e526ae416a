// The game's random numbers: a generator seeded from the time of day, which it reads
// through a function it is given, so that a test can fix the seed.
#ifndef KUBO_CORE_TIME_SEEDED_RANDOM_H_
#define KUBO_CORE_TIME_SEEDED_RANDOM_H_

#include <functional>
#include <random>

#include "core/random_source.h"

namespace kubo {

// The seconds since local midnight, with their fraction.
using TimeOfDay = std::function<double()>;

// The local time of day from the system clock.
double LocalSecondsSinceMidnight();

class TimeSeededRandom : public RandomSource {
 public:
  explicit TimeSeededRandom(TimeOfDay time_of_day = LocalSecondsSinceMidnight)
      : time_of_day_(std::move(time_of_day)) {}

  // Seeds the generator with the time of day, fraction included (to microseconds).
  void SeedFromTimeOfDay() override;
  // The next value, 0 included, 1 excluded.
  double Next() override;

 private:
  TimeOfDay time_of_day_;
  std::mt19937_64 engine_;
};

}  // namespace kubo

#endif  // KUBO_CORE_TIME_SEEDED_RANDOM_H_
