// The replay of a frame log through both renderers and the terminal model.
#include "bench/frame_replay.h"

#include "bench/cell_floor.h"
#include "bench/ncurses_peer.h"
#include "support/terminal_model.h"
#include "terminal/real_terminal.h"
#include "terminal/renderer.h"

namespace kubo::bench {
namespace {

// Feeds one frame's bytes to the model and compares; "" when it shows the frame.
std::string ModelFrame(testing::TerminalModel& model, const Frame& frame, std::size_t index,
                       const std::string& bytes) {
  if (frame.repaint) model.Garble();
  std::string fault = model.Feed(bytes);
  if (fault.empty()) fault = model.Differences(frame.screen, frame.last);
  if (fault.empty()) return "";
  return "frame " + std::to_string(index) + " (" + frame.label + "): " + fault;
}

}  // namespace

Replay ReplayFrames(const std::vector<Frame>& frames, const TerminfoCaps& caps,
                    const char* terminal_type) {
  Renderer renderer(caps, /*utf8=*/true);
  renderer.SetBareLineFeed(true);
  renderer.SetExactWidth(true);
  NcursesPeer peer(terminal_type);
  testing::TerminalModel model(caps, {/*utf8=*/true, /*adds_carriage_returns=*/false});
  model.Garble();
  const FloorTerminal floor_terminal(caps);
  FloorPen pen;
  Replay replay;
  Screen shown;
  bool fresh = true;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& frame = frames[i];
    FrameCost cost;
    if (frame.repaint || fresh) {
      renderer.Invalidate();
      peer.Invalidate();
      cost.floor = RepaintFloor(frame.screen, floor_terminal, pen);
    } else {
      cost.floor = UpdateFloor(shown, frame.screen, floor_terminal, pen);
      cost.runs = ChangedRuns(shown, frame.screen);
    }
    std::string bytes =
        frame.last ? renderer.RenderLast(frame.screen) : renderer.Render(frame.screen);
    cost.renderer = bytes.size();
    cost.ncurses = peer.Present(frame.screen);
    if (replay.model_fault.empty()) replay.model_fault = ModelFrame(model, frame, i, bytes);
    replay.costs.push_back(cost);
    replay.bytes.push_back(std::move(bytes));
    shown = frame.screen;
    fresh = false;
  }
  replay.start_bytes = caps.smkx.size();
  replay.leave_bytes =
      renderer.LeaveBelow(renderer.LastShownRow()).size() + ModeResetBytes(caps).size();
  replay.ncurses_end_bytes = peer.End();
  return replay;
}

std::string ModelReplay(const std::vector<Frame>& frames, const TerminfoCaps& caps, bool utf8) {
  Renderer renderer(caps, utf8);
  renderer.SetBareLineFeed(true);
  renderer.SetExactWidth(true);
  testing::TerminalModel model(caps, {utf8, /*adds_carriage_returns=*/false});
  model.Garble();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].repaint) renderer.Invalidate();
    const std::string bytes =
        frames[i].last ? renderer.RenderLast(frames[i].screen) : renderer.Render(frames[i].screen);
    const std::string fault = ModelFrame(model, frames[i], i, bytes);
    if (!fault.empty()) return fault;
  }
  return "";
}

FrameCost SumOf(const std::vector<Frame>& frames, const std::vector<FrameCost>& costs,
                const std::function<bool(const Frame&)>& take) {
  FrameCost sum;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (take(frames[i])) sum += costs[i];
  }
  return sum;
}

}  // namespace kubo::bench
