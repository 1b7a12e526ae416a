// Sends a log of frames through the game's renderer and through the ncurses peer,
// as a terminal would receive them, and counts each frame's bytes against its floor.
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

// One cost per frame. The first frame goes to a fresh terminal, which the renderers
// clear first (its floor counts the cells that differ from a blank screen); a frame
// after a repaint request has every cell in its floor.
std::vector<FrameCost> ReplayFrames(const std::vector<Frame>& frames, const TerminfoCaps& caps,
                                    const char* terminal_type);

// The sum of the costs of the frames that `take` accepts.
FrameCost SumOf(const std::vector<Frame>& frames, const std::vector<FrameCost>& costs,
                const std::function<bool(const Frame&)>& take);

}  // namespace kubo::bench

#endif  // KUBO_BENCH_FRAME_REPLAY_H_
