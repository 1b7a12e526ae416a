// A clock for tests that moves only when told to or when the program sleeps, so a wait
// for a held lock runs its whole minute in no time. An end signal can be made to
// arrive at a chosen time: it is noted as the signal handlers note one
// (core/end_signal.h), and forgotten again when the clock goes.
#ifndef KUBO_TESTS_SUPPORT_VIRTUAL_CLOCK_H_
#define KUBO_TESTS_SUPPORT_VIRTUAL_CLOCK_H_

#include <cstdint>
#include <optional>

#include "core/clock.h"

namespace kubo::testing {

class VirtualClock : public Clock {
 public:
  VirtualClock() = default;
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;
  ~VirtualClock() override;

  int64_t NowMs() override { return now_ms_; }
  // Moves the clock on by `ms` at once.
  void SleepMs(int64_t ms) override;
  // Moves the clock on to `ms`; an earlier time leaves it where it is.
  void AdvanceTo(int64_t ms);

  // The end signal `signal_number` arrives when the clock reaches `at_ms` (at once
  // when it is there already); one this clock noted before is forgotten.
  void SignalAt(int64_t at_ms, int signal_number);
  // Forgets the end signal, arrived or not.
  void ClearSignal();
  // How many times the program slept.
  int sleeps() const { return sleeps_; }

 private:
  // Notes the end signal once its time has come.
  void NoteDueSignal();

  int64_t now_ms_ = 0;
  int sleeps_ = 0;
  std::optional<int64_t> signal_at_ms_;
  int signal_number_ = 0;
  bool noted_ = false;  // whether this clock noted an end signal
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_VIRTUAL_CLOCK_H_
