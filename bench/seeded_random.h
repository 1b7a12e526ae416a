// A random source for benchmarks: the same dice on every run, without end.
#ifndef KUBO_BENCH_SEEDED_RANDOM_H_
#define KUBO_BENCH_SEEDED_RANDOM_H_

#include <cstdint>
#include <random>

#include "core/random_source.h"

namespace kubo::bench {

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}
  // Start-up seeds from the time of day; a benchmark keeps its own seed.
  void SeedFromTimeOfDay() override {}
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace kubo::bench

#endif  // KUBO_BENCH_SEEDED_RANDOM_H_
