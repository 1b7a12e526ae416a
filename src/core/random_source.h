// The random numbers of the dice and the save-file names, values in [0, 1): the
// source the program draws them from, and the game's own generator, seeded from the
// time of day, which it reads through a function it is given, so that a test can fix
// the seed.
#ifndef KUBO_CORE_RANDOM_SOURCE_H_
#define KUBO_CORE_RANDOM_SOURCE_H_

#include <functional>
#include <random>

namespace kubo {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Seeds the numbers from the time of day at start-up; a scripted source ignores it.
  virtual void SeedFromTimeOfDay() {}
  // The next value, 0 included, 1 excluded.
  virtual double Next() = 0;
};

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
  double Next() override;

 private:
  TimeOfDay time_of_day_;
  std::mt19937_64 engine_;
};

}  // namespace kubo

#endif  // KUBO_CORE_RANDOM_SOURCE_H_
