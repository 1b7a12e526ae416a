// A virtual clock that gives another game's lock back once it reaches a chosen time,
// so a test can end a wait for the directory's lock where it wants.
#ifndef KUBO_TESTS_SUPPORT_RELEASING_CLOCK_H_
#define KUBO_TESTS_SUPPORT_RELEASING_CLOCK_H_

#include <cstdint>
#include <optional>

#include "files/directory_lock.h"
#include "support/virtual_clock.h"

namespace kubo::testing {

class ReleasingClock : public VirtualClock {
 public:
  // Gives `held` back at `at_ms`.
  ReleasingClock(std::optional<DirectoryLock>& held, int64_t at_ms) : held_(&held), at_ms_(at_ms) {}
  // Gives back at `at_ms` the lock that Releases names, for a clock that a file layer is
  // built on before the lock is taken.
  explicit ReleasingClock(int64_t at_ms) : at_ms_(at_ms) {}

  // Names the lock to give back; it must outlive the clock's sleeps.
  void Releases(std::optional<DirectoryLock>& held) { held_ = &held; }

  void SleepMs(int64_t ms) override {
    VirtualClock::SleepMs(ms);
    if (held_ != nullptr && NowMs() >= at_ms_) held_->reset();
  }

 private:
  std::optional<DirectoryLock>* held_ = nullptr;
  int64_t at_ms_;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_RELEASING_CLOCK_H_
