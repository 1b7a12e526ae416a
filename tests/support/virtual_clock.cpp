// The virtual clock and its end signal.
#include "support/virtual_clock.h"

#include "core/end_signal.h"

namespace kubo::testing {

// Keeps a time that only moves forward and notes the chosen end signal once that time is reached;
// the destructor clears a noted signal, because end_signal's state lives outside the clock and
// would reach the next test.
VirtualClock::~VirtualClock() {
  if (noted_) end_signal::Clear();
}

void VirtualClock::SleepMs(int64_t ms) {
  ++sleeps_;
  AdvanceTo(now_ms_ + ms);
}

void VirtualClock::AdvanceTo(int64_t ms) {
  if (ms > now_ms_) now_ms_ = ms;
  NoteDueSignal();
}

void VirtualClock::SignalAt(int64_t at_ms, int signal_number) {
  ClearSignal();
  signal_at_ms_ = at_ms;
  signal_number_ = signal_number;
  NoteDueSignal();
}

void VirtualClock::ClearSignal() {
  signal_at_ms_.reset();
  if (noted_) end_signal::Clear();
  noted_ = false;
}

void VirtualClock::NoteDueSignal() {
  // noted_ keeps later moves of the clock from noting the same signal again.
  if (!signal_at_ms_ || now_ms_ < *signal_at_ms_ || noted_) return;
  end_signal::Note(signal_number_);
  noted_ = true;
}

}  // namespace kubo::testing
