// A terminal for benchmarks: a key comes from the player the moment the program
// asks for one, pauses run out on a virtual clock, and every presented screen can go
// through the real renderer into a counted stream and into a log of frames.
#ifndef KUBO_BENCH_PLAY_TERMINAL_H_
#define KUBO_BENCH_PLAY_TERMINAL_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/scripted_terminal.h"
#include "terminal/renderer.h"
#include "terminal/screen.h"
#include "terminal/terminal.h"

namespace kubo::bench {

// One presented screen, whether the program asked for a whole repaint before it,
// and what part of play produced it.
struct Frame {
  Screen screen;
  bool repaint = false;
  std::string label;
  bool last = false;  // the program's last frame (Terminal::PresentLast)
};

class PlayTerminal : public Terminal {
 public:
  using KeySource = std::function<Key()>;
  // Called at the start of every pause, before it runs out.
  using PauseListener = std::function<void()>;

  explicit PlayTerminal(testing::VirtualClock& clock) : clock_(clock) {}

  void SetKeySource(KeySource source) { key_source_ = std::move(source); }
  void SetPauseListener(PauseListener listener) { pause_listener_ = std::move(listener); }
  // Renders every frame from now on and counts the bytes (nullptr: no rendering).
  void CountWith(Renderer* renderer) { renderer_ = renderer; }
  // Appends every frame from now on to `log` (nullptr: no log).
  void LogFrames(std::vector<Frame>* log) { log_ = log; }

  // The label the next frames get.
  void set_label(std::string label) { label_ = std::move(label); }
  const std::string& label() const { return label_; }

  bool repaint_pending() const { return repaint_pending_; }
  uint64_t bytes() const { return bytes_; }
  uint64_t writes() const { return writes_; }
  uint64_t keys() const { return keys_; }

  void Present(const Screen& screen) override { Show(screen, false); }
  void PresentLast(const Screen& screen) override { Show(screen, true); }

  void InvalidateDisplay() override {
    repaint_pending_ = true;
    if (renderer_ != nullptr) renderer_->Invalidate();
  }

  // Keys are never typed ahead: each arrives when it is asked for.
  bool KeysAreTyped() const override { return true; }
  void TakePending(KeyQueue&, std::size_t) override {}
  void DropPending() override {}

  bool WaitForKeys(KeyQueue& keys, std::optional<int64_t> deadline_ms, std::size_t) override {
    if (deadline_ms) {
      if (pause_listener_) pause_listener_();
      clock_.AdvanceTo(*deadline_ms);
      return false;
    }
    keys.push_back(key_source_());
    ++keys_;
    // A player takes a moment per key; the clock only has to move on.
    clock_.AdvanceTo(clock_.NowMs() + kMsPerKey);
    return true;
  }

 private:
  static constexpr int64_t kMsPerKey = 250;

  void Show(const Screen& screen, bool last) {
    if (renderer_ != nullptr) {
      const std::string out = last ? renderer_->RenderLast(screen) : renderer_->Render(screen);
      if (!out.empty()) ++writes_;
      bytes_ += out.size();
    }
    if (log_ != nullptr) log_->push_back(Frame{screen, repaint_pending_, label_, last});
    repaint_pending_ = false;
  }

  testing::VirtualClock& clock_;
  KeySource key_source_;
  PauseListener pause_listener_;
  Renderer* renderer_ = nullptr;
  std::vector<Frame>* log_ = nullptr;
  std::string label_;
  bool repaint_pending_ = false;
  uint64_t bytes_ = 0;
  uint64_t writes_ = 0;
  uint64_t keys_ = 0;
};

}  // namespace kubo::bench

#endif  // KUBO_BENCH_PLAY_TERMINAL_H_
