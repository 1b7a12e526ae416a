// The fewest bytes any renderer could send for an update: the glyphs of the changed
// cells, one byte per run of changed cells (the shortest cursor move), and the
// colour changes that cannot be avoided.
#ifndef KUBO_BENCH_CELL_FLOOR_H_
#define KUBO_BENCH_CELL_FLOOR_H_

#include <cstdint>

#include "terminal/screen.h"

namespace kubo::bench {

// The floor of the update that turns a terminal showing `before` into `after`.
uint64_t UpdateFloor(const Screen& before, const Screen& after);

// The runs of changed cells in that update: each costs one byte in the floor, a
// cursor move of three to eight bytes on a real terminal.
uint64_t ChangedRuns(const Screen& before, const Screen& after);

// The floor of painting every cell of `after` on a terminal whose content is unknown.
uint64_t RepaintFloor(const Screen& after);

}  // namespace kubo::bench

#endif  // KUBO_BENCH_CELL_FLOOR_H_
