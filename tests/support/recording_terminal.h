// A scripted terminal that also keeps every screen the console presented, with the
// time on the virtual clock, so a test can see what stood on the screen during a
// pause.
#ifndef KUBO_TESTS_SUPPORT_RECORDING_TERMINAL_H_
#define KUBO_TESTS_SUPPORT_RECORDING_TERMINAL_H_

#include <cstdint>
#include <vector>

#include "support/scripted_terminal.h"

namespace kubo::testing {

class RecordingTerminal : public ScriptedTerminal {
 public:
  struct Frame {
    int64_t at_ms;
    Screen screen;
  };

  explicit RecordingTerminal(VirtualClock& clock) : ScriptedTerminal(clock), clock_(clock) {}

  void Present(const Screen& screen) override {
    frames_.push_back(Frame{clock_.NowMs(), screen});
    ScriptedTerminal::Present(screen);
  }

  const std::vector<Frame>& frames() const { return frames_; }
  void ClearFrames() { frames_.clear(); }

 private:
  VirtualClock& clock_;
  std::vector<Frame> frames_;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_RECORDING_TERMINAL_H_
