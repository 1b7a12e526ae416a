// The random numbers of the dice and the save-file names: values in [0, 1).
#ifndef KUBO_CORE_RANDOM_SOURCE_H_
#define KUBO_CORE_RANDOM_SOURCE_H_

namespace kubo {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Seeds the numbers from the time of day at start-up; a scripted source ignores it.
  virtual void SeedFromTimeOfDay() {}
  // The next value, 0 included, 1 excluded.
  virtual double Next() = 0;
};

}  // namespace kubo

#endif  // KUBO_CORE_RANDOM_SOURCE_H_
