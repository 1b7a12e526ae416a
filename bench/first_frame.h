// The time to the first frame: the game started on a pseudo-terminal until its title
// screen has arrived, against a minimal ncurses program that draws the same 80x25
// screen, both run by turns many times.
#ifndef KUBO_BENCH_FIRST_FRAME_H_
#define KUBO_BENCH_FIRST_FRAME_H_

#include "terminal/screen.h"

namespace kubo::bench {

// Prints the medians of both programs and returns the game's median divided by the
// minimal program's. `title` is the screen the minimal program draws.
double FirstFrameRatio(const Screen& title);

}  // namespace kubo::bench

#endif  // KUBO_BENCH_FIRST_FRAME_H_
