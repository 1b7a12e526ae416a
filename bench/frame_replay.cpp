// The replay of a frame log through both renderers.
#include "bench/frame_replay.h"

#include "bench/cell_floor.h"
#include "bench/ncurses_peer.h"
#include "terminal/renderer.h"

namespace kubo::bench {

std::vector<FrameCost> ReplayFrames(const std::vector<Frame>& frames, const TerminfoCaps& caps,
                                    const char* terminal_type) {
  Renderer renderer(caps, /*utf8=*/true);
  NcursesPeer peer(terminal_type);
  std::vector<FrameCost> costs;
  Screen shown;  // a cleared terminal
  for (const Frame& frame : frames) {
    FrameCost cost;
    if (frame.repaint) {
      renderer.Invalidate();
      peer.Invalidate();
      cost.floor = RepaintFloor(frame.screen);
    } else {
      cost.floor = UpdateFloor(shown, frame.screen);
      cost.runs = ChangedRuns(shown, frame.screen);
    }
    cost.renderer = renderer.Render(frame.screen).size();
    cost.ncurses = peer.Present(frame.screen);
    costs.push_back(cost);
    shown = frame.screen;
  }
  return costs;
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
