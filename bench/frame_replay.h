// Sends a log of frames through the game's renderer and through the ncurses peer,
// as a terminal would receive them, counts each frame's bytes against its floor, and
// replays the renderer's bytes into a model of the terminal that knows only its entry,
// frame by frame, cell for cell.
#ifndef KUBO_BENCH_FRAME_REPLAY_H_
#define KUBO_BENCH_FRAME_REPLAY_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/play_terminal.h"
#include "terminal/terminfo_caps.h"

namespace kubo::bench {

struct FrameCost {
  uint64_t renderer = 0;
  uint64_t ncurses = 0;
  uint64_t floor = 0;
  uint64_t runs = 0;  // runs of changed cells
  FrameCost& operator+=(const FrameCost& other) {
    renderer += other.renderer;
    ncurses += other.ncurses;
    floor += other.floor;
    runs += other.runs;
    return *this;
  }
};

struct Replay {
  std::vector<FrameCost> costs;    // one per frame
  std::vector<std::string> bytes;  // what the renderer sent for each frame
  // "" when every frame showed cell for cell, cursor included, in the terminal model;
  // otherwise the first frame that did not and why.
  std::string model_fault;
  // Around the frames, as the game sends them: before the first (the keypad mode and,
  // where the game asks it, the question about repeats), and
  // after the last, what gives the terminal back to the shell (the cursor below what
  // is shown, every mode undone); and what ncurses's endwin sends.
  uint64_t start_bytes = 0;
  uint64_t leave_bytes = 0;
  uint64_t ncurses_end_bytes = 0;
};

// The first frame goes to a fresh terminal of unknown content, as does a frame after
// a repaint request: the renderers clear it first, and the floor is a repaint's. The
// renderer is told that line feeds reach the terminal as they are, as in the game's
// raw mode. In UTF-8. With `answers_as_xterm_js`, the terminal is one that answers as
// the page's xterm.js does: from the frame after the first (the title, drawn before
// any answer can come) its repeat takes the blocks too, in the renderer, the floor and
// the model.
Replay ReplayFrames(const std::vector<Frame>& frames, const TerminfoCaps& caps,
                    const char* terminal_type, bool answers_as_xterm_js = false);

// Replays the frames into the terminal model only: "" when every frame showed cell for
// cell, or the first fault.
std::string ModelReplay(const std::vector<Frame>& frames, const TerminfoCaps& caps, bool utf8);

// The sum of the costs of the frames that `take` accepts.
FrameCost SumOf(const std::vector<Frame>& frames, const std::vector<FrameCost>& costs,
                const std::function<bool(const Frame&)>& take);

}  // namespace kubo::bench

#endif  // KUBO_BENCH_FRAME_REPLAY_H_
