// The file layer's waits on a virtual clock: a sleep only moves the clock on, and an
// end signal can be made to arrive at a chosen time, so the wait for a held lock
// runs its whole five seconds in no time.
#ifndef KUBO_TESTS_SUPPORT_VIRTUAL_FILE_WAITING_H_
#define KUBO_TESTS_SUPPORT_VIRTUAL_FILE_WAITING_H_

#include <cstdint>
#include <optional>

#include "files/file_waiting.h"

namespace kubo::testing {

class VirtualFileWaiting : public FileWaiting {
 public:
  int64_t NowMs() override { return now_ms_; }
  void SleepMs(int64_t ms) override {
    now_ms_ += ms;
    ++sleeps_;
  }
  int PendingEndSignal() override {
    return signal_at_ms_ && now_ms_ >= *signal_at_ms_ ? signal_number_ : 0;
  }

  // The end signal `signal_number` arrives when the clock reaches `at_ms`.
  void SignalAt(int64_t at_ms, int signal_number) {
    signal_at_ms_ = at_ms;
    signal_number_ = signal_number;
  }
  void ClearSignal() { signal_at_ms_.reset(); }
  int sleeps() const { return sleeps_; }

 private:
  int64_t now_ms_ = 0;
  int sleeps_ = 0;
  std::optional<int64_t> signal_at_ms_;
  int signal_number_ = 0;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_VIRTUAL_FILE_WAITING_H_
