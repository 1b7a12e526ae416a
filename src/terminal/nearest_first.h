// The runs of changed cells of a frame, and the order that visits them nearest first:
// each next run the one whose first changed cell the cursor reaches cheapest (its move
// and the pen it needs) from where the last one ended. Where many rows change, that
// order may save moves that row by row cannot (colour by colour, say).
#ifndef KUBO_TERMINAL_NEAREST_FIRST_H_
#define KUBO_TERMINAL_NEAREST_FIRST_H_

#include <vector>

#include "terminal/frame_bytes.h"
#include "terminal/frame_painter.h"
#include "terminal/render_cells.h"

namespace kubo {

// A run of changed cells on a row, from `first` to `last`.
struct ChangedRun {
  int row;
  int first;
  int last;
};

// Runs a few unchanged cells apart are visited as one, when joined.
inline constexpr int kJoinedGap = 3;

// The runs of cells of `wanted` that differ from the front, up to each row's last
// plain column (`lasts`, which it fills), row by row; with `join`, runs at most
// kJoinedGap unchanged cells apart on a row are one.
std::vector<ChangedRun> ChangedRuns(const RunWriter& writer, const View& view,
                                    const ShownRows& wanted, bool join,
                                    std::array<int, kScreenRows>& lasts);

// Paints the runs nearest first (the cursor's row last if asked), then moves the
// cursor to (cursor_row, cursor_column).
void PaintNearestFirst(const FramePainter& painter, FrameBytes& out, View& view,
                       const ShownRows& wanted, int cursor_row, int cursor_column,
                       bool cursor_row_last, bool join);

}  // namespace kubo

#endif  // KUBO_TERMINAL_NEAREST_FIRST_H_
