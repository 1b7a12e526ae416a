// The time source of the console's waits. The game runs on the steady clock; tests
// run on a virtual clock that moves only when the program waits.
#ifndef KUBO_CORE_CLOCK_H_
#define KUBO_CORE_CLOCK_H_

#include <chrono>
#include <cstdint>

namespace kubo {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed start.
  virtual int64_t NowMs() = 0;
};

class SteadyClock : public Clock {
 public:
  int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace kubo

#endif  // KUBO_CORE_CLOCK_H_
