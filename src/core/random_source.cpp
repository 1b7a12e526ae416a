// Random numbers seeded from the time of day.
#include "core/random_source.h"

#include <time.h>

#include <cmath>
#include <cstdint>

namespace kubo {

double LocalSecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

void TimeSeededRandom::SeedFromTimeOfDay() {
  engine_.seed(static_cast<uint64_t>(std::llround(time_of_day_() * 1e6)));
}

double TimeSeededRandom::Next() {
  // The top 53 bits make a double of [0, 1) exactly, never 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace kubo
