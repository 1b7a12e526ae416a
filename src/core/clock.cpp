// The steady clock and its sleep.
#include "core/clock.h"

#include <time.h>

#include <chrono>

namespace kubo {

int64_t SteadyClock::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SteadyClock::SleepMs(int64_t ms) {
  if (ms <= 0) return;
  const timespec duration{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
  // An end signal cuts the sleep short; the caller looks at the signal next.
  nanosleep(&duration, nullptr);
}

Clock& SystemClock() {
  static SteadyClock clock;
  return clock;
}

}  // namespace kubo
