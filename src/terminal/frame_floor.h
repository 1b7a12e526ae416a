// A frame's floor as the renderer reckons it, to tell whether a frame painted row by
// row is near enough to the least it could take for other orders not to be worth
// trying: a byte for each run of changed cells, the glyphs of the changed cells (a run
// of one glyph as its repeat, a run of blanks as its erase, where the entry has them),
// and the pen changes of the changed cells taken in row order.
#ifndef KUBO_TERMINAL_FRAME_FLOOR_H_
#define KUBO_TERMINAL_FRAME_FLOOR_H_

#include <cstddef>

#include "terminal/render_cells.h"
#include "terminal/run_writer.h"
#include "terminal/terminfo_caps.h"

namespace kubo {

class FrameFloor {
 public:
  FrameFloor(const TerminfoCaps& caps, const RunWriter& writer);

  // The floor of the frame that turns `view` into `wanted`.
  std::size_t Of(const View& view, const ShownRows& wanted) const;

 private:
  // The least bytes of the cells `first` to `last` of a row, all changed.
  std::size_t RunBytes(const ShownRow& wanted, int first, int last, Pen& pen) const;

  const RunWriter& writer_;
  std::size_t el_bytes_;  // 0: none
  ExpandedCap ech_;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_FRAME_FLOOR_H_
