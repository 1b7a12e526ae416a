// The floor: one pass over the changed cells, costing each run by its glyphs.
#include "terminal/frame_floor.h"

#include <algorithm>

namespace kubo {

// Counts the bytes for turning a view into the wanted rows, without writing them or touching the
// view. Of finds the runs of differing cells, and RunBytes splits each into stretches of equal
// cells and charges the cheapest way to show them. One copy of the view's pen passes through the
// runs in reading order, so each run is costed from the pen handed on by the one before.
FrameFloor::FrameFloor(const TerminfoCaps& caps, const RunWriter& writer)
    : writer_(writer), el_bytes_(caps.el.size()), ech_(caps.ech, kScreenColumns + 1) {}

std::size_t FrameFloor::RunBytes(const ShownRow& wanted, int first, int last, Pen& pen) const {
  const PenWriter& pen_writer = writer_.pen();
  const GlyphTable& glyphs = writer_.glyphs();
  std::size_t bytes = 0;
  for (int column = first; column <= last;) {
    const Shown& shown = wanted[column - 1];
    int end = column;
    while (end < last && wanted[end] == shown) ++end;
    const int count = end - column + 1;
    const Glyph& glyph = glyphs.Of(shown.character);
    FrameBytes change;
    pen_writer.Change(change, pen, shown, glyph.alternate);
    bytes += change.size();
    std::size_t written = glyph.bytes.size() * count;
    // The glyph is sent once and the tail repeats it: 10 cells of a 3-byte glyph take 30 bytes,
    // but 8 with a 5-byte tail.
    if (count >= 2 && glyphs.Repeats(glyph)) {
      written = std::min(written, glyph.bytes.size() + glyphs.RepeatTail(count).size());
    }
    if (count >= 2 && pen_writer.ErasesTo(shown)) {
      if (!ech_.empty()) written = std::min(written, ech_.Get(count).size());
      // el erases to the end of the row, so it fits only a stretch that reaches the last column.
      // Without the size test a missing el would count as free.
      if (el_bytes_ != 0 && end == kScreenColumns) written = std::min(written, el_bytes_);
    }
    bytes += written;
    column = end + 1;
  }
  return bytes;
}

std::size_t FrameFloor::Of(const View& view, const ShownRows& wanted) const {
  std::size_t bytes = 0;
  Pen pen = view.pen;
  for (int row = 1; row <= kScreenRows; ++row) {
    const ShownRow& front_row = view.front[row - 1];
    const ShownRow& wanted_row = wanted[row - 1];
    if (SameRow(front_row, wanted_row)) continue;
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (front_row[column - 1] == wanted_row[column - 1]) continue;
      int end = column;
      while (end < kScreenColumns && front_row[end] != wanted_row[end]) ++end;
      // The 1 stands for reaching the run, whatever the move really takes. Differences at columns
      // 3 to 5 and 9 make two runs, so 2 bytes.
      bytes += 1 + RunBytes(wanted_row, column, end, pen);
      column = end;
    }
  }
  return bytes;
}

}  // namespace kubo
