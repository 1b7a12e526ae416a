// A random source for tests that gives the values which roll chosen faces.
#ifndef KUBO_TESTS_SUPPORT_SCRIPTED_RANDOM_H_
#define KUBO_TESTS_SUPPORT_SCRIPTED_RANDOM_H_

#include <deque>
#include <initializer_list>

#include "core/random_source.h"

namespace kubo::testing {

class ScriptedRandom : public RandomSource {
 public:
  // Queues one value per face, each rolling that face (1 to 6).
  void QueueFaces(std::initializer_list<int> faces);
  // Queues a raw value in [0, 1).
  void QueueValue(double value) { values_.push_back(value); }

  std::size_t values_left() const { return values_.size(); }

  // Counts the seedings, so a test can see that start-up seeded the source.
  void SeedFromTimeOfDay() override { ++seeds; }
  int seeds = 0;

  // The next queued value; running out is a fault of the test and throws.
  double Next() override;

 private:
  std::deque<double> values_;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_SCRIPTED_RANDOM_H_
