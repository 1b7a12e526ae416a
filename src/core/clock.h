// The one time source of the program's waits: the console's pauses and the wait for
// the game directory's lock. The game runs on the steady clock; tests run on a virtual
// clock that moves only when the program waits.
#ifndef KUBO_CORE_CLOCK_H_
#define KUBO_CORE_CLOCK_H_

#include <cstdint>

namespace kubo {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed start.
  virtual int64_t NowMs() = 0;
  // Sleeps about `ms` milliseconds; a signal may end the sleep early.
  virtual void SleepMs(int64_t ms) = 0;
};

// The steady clock and a real sleep.
class SteadyClock : public Clock {
 public:
  int64_t NowMs() override;
  void SleepMs(int64_t ms) override;
};

// The one steady clock of the process, for a file layer made without a program
// context; it holds no state, so sharing it is safe.
Clock& SystemClock();

}  // namespace kubo

#endif  // KUBO_CORE_CLOCK_H_
