// The replay of a frame log through both renderers and the terminal model.
#include "bench/frame_replay.h"

#include "bench/cell_floor.h"
#include "bench/ncurses_peer.h"
#include "support/terminal_model.h"
#include "terminal/real_terminal.h"
#include "terminal/renderer.h"
#include "terminal/repeat_query.h"

namespace kubo::bench {
namespace {

// Feeds one frame's bytes to the model and compares; "" when it shows the frame.
std::string ModelFrame(testing::TerminalModel& model, const Frame& frame, std::size_t index,
                       const std::string& bytes) {
  // Garbling comes before the frame's bytes, so a repaint that leaned on what the terminal showed
  // earlier turns up as a difference.
  if (frame.repaint) model.Garble();
  std::string fault = model.Feed(bytes);
  if (fault.empty()) fault = model.Differences(frame.screen, frame.last);
  if (fault.empty()) return "";
  return "frame " + std::to_string(index) + " (" + frame.label + "): " + fault;
}

}  // namespace

// Renderer, peer, model and pen each carry their state from one frame to the next, so the frames
// must be replayed in order, and a frame's cost depends on those before it.
Replay ReplayFrames(const std::vector<Frame>& frames, const TerminfoCaps& caps,
                    const char* terminal_type, bool answers_as_xterm_js) {
  Renderer renderer(caps, /*utf8=*/true);
  renderer.SetBareLineFeed(true);
  renderer.SetExactWidth(true);
  NcursesPeer peer(terminal_type);
  using Profile = testing::TerminalModel::Profile;
  testing::TerminalModel model(caps,
                               {/*utf8=*/true, /*adds_carriage_returns=*/false,
                                answers_as_xterm_js ? Profile::kXtermJs : Profile::kEntryOnly});
  // The content starts out unknown, which matches `fresh` below: the first frame is handled as a
  // repaint even when it isn't marked as one.
  model.Garble();
  const FloorTerminal first_terminal(caps);
  const FloorTerminal answered_terminal(caps, answers_as_xterm_js);
  // Neither colour is known yet, so the first frame's floor pays to set them: a character without
  // blink that needs both at once costs 3 + 4 + 1 = 8 bytes.
  FloorPen pen;
  Replay replay;
  Screen shown;
  bool fresh = true;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& frame = frames[i];
    // The answer has come by the second frame.
    if (i == 1 && answers_as_xterm_js) renderer.SetRepeatsAnyCharacter(true);
    // Frame 0 is held to the floor without repeats of characters of several bytes, because the
    // renderer may use those only from frame 1 on.
    const FloorTerminal& floor_terminal = i == 0 ? first_terminal : answered_terminal;
    FrameCost cost;
    if (frame.repaint || fresh) {
      renderer.Invalidate();
      peer.Invalidate();
      // No earlier screen can be compared with here, so `runs` keeps its default.
      cost.floor = RepaintFloor(frame.screen, floor_terminal, pen);
    } else {
      cost.floor = UpdateFloor(shown, frame.screen, floor_terminal, pen);
      cost.runs = ChangedRuns(shown, frame.screen);
    }
    std::string bytes =
        frame.last ? renderer.RenderLast(frame.screen) : renderer.Render(frame.screen);
    cost.renderer = bytes.size();
    cost.ncurses = peer.Present(frame.screen);
    // Only the first fault is kept. After it the model gets no more bytes, while the costs of the
    // remaining frames are still gathered.
    if (replay.model_fault.empty()) replay.model_fault = ModelFrame(model, frame, i, bytes);
    replay.costs.push_back(cost);
    replay.bytes.push_back(std::move(bytes));
    shown = frame.screen;
    fresh = false;
  }
  // The keypad mode, and the question about repeats where the game asks it (typed
  // keys), answered or not.
  replay.start_bytes = caps.smkx.size();
  if (WorthAskingForRepeats(terminal_type, caps, true))
    replay.start_bytes += kRepeatQuestion.size();
  // Asked after the loop, since the last row shown depends on the frames already rendered.
  replay.leave_bytes =
      renderer.LeaveBelow(renderer.LastShownRow()).size() + ModeResetBytes(caps).size();
  replay.ncurses_end_bytes = peer.End();
  return replay;
}

// Stops at the first faulty frame and returns its description, or "" when the model showed them
// all.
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

// `costs` runs parallel to `frames` and must be at least as long; when `take` accepts no frame,
// the sum is a default FrameCost.
FrameCost SumOf(const std::vector<Frame>& frames, const std::vector<FrameCost>& costs,
                const std::function<bool(const Frame&)>& take) {
  FrameCost sum;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (take(frames[i])) sum += costs[i];
  }
  return sum;
}

}  // namespace kubo::bench
