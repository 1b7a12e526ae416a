// The file layer's waits on the real clock and the process's signal flags.
#include "files/file_waiting.h"

#include <time.h>

#include <chrono>

#include "core/end_signal.h"

namespace kubo {

int64_t SystemFileWaiting::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SystemFileWaiting::SleepMs(int64_t ms) {
  if (ms <= 0) return;
  const timespec duration{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
  // An end signal cuts the sleep short; the caller looks at the flags next.
  nanosleep(&duration, nullptr);
}

int SystemFileWaiting::PendingEndSignal() { return end_signal::Pending(); }

FileWaiting& DefaultFileWaiting() {
  static SystemFileWaiting waiting;
  return waiting;
}

}  // namespace kubo
