// The writing of a run of changed cells from the cursor on: each cell's glyph with the
// pen it needs, a run of one glyph written once and repeated (rep), a run of blanks
// erased (ech) or the rest of a row (el) where the erase leaves the right colours, and
// the bottom-right cell in the terminal's own way. Also how the cursor moves as cells
// are written, on a window of exactly 80 columns or perhaps a wider or smaller one.
#ifndef KUBO_TERMINAL_RUN_WRITER_H_
#define KUBO_TERMINAL_RUN_WRITER_H_

#include <algorithm>
#include <string>

#include "terminal/bottom_right_cell.h"
#include "terminal/cursor_moves.h"
#include "terminal/frame_bytes.h"
#include "terminal/glyph_table.h"
#include "terminal/pen_writer.h"
#include "terminal/render_cells.h"
#include "terminal/terminfo_caps.h"

namespace kubo {

// The terminal's window as the renderer knows it.
struct WindowShape {
  // Exactly 80 columns wide, so that a character written in the last column takes the
  // cursor to the next row (automatic margins) rather than to a column 81.
  bool exact_width = false;
  int rows = kScreenRows;
  int columns = kScreenColumns;

  // Whether the window is smaller than the screen, so that only part of it is drawn.
  bool Clipped() const { return rows < kScreenRows || columns < kScreenColumns; }
  // The rows and columns of the screen that the window shows.
  int ShownRows() const { return std::min(rows, kScreenRows); }
  int ShownColumns() const { return std::min(columns, kScreenColumns); }
  // Whether a small window shows the cell: inside it, and not its own bottom-right
  // cell, which could scroll it.
  bool InWindow(int row, int column) const {
    if (row > rows || column > columns) return false;
    return !(row == rows && column == columns);
  }
};

class RunWriter {
 public:
  RunWriter(const TerminfoCaps& caps, const PenWriter& pen, const GlyphTable& glyphs,
            const CursorMoves& moves);

  void SetShape(const WindowShape& shape) { shape_ = shape; }
  const WindowShape& shape() const { return shape_; }
  const PenWriter& pen() const { return pen_; }
  const GlyphTable& glyphs() const { return glyphs_; }
  const CursorMoves& moves() const { return moves_; }

  // Moves the cursor past a written cell.
  void Advance(CursorPlace& cursor) const;
  // Adds one cell written at the cursor, and moves the cursor past it.
  void AddCell(FrameBytes& out, Pen& pen, CursorPlace& cursor, const Shown& shown,
               int foreground_hint = -1) const {
    const Glyph& glyph = glyphs_.Of(shown.character);
    pen_.Change(out, pen, shown, glyph.alternate, foreground_hint);
    out.Add(glyph.bytes);
    Advance(cursor);
  }
  // Whether the next character written from `cursor` goes to the first column of `row`:
  // the last column was written, the terminal waits to wrap and is 80 columns wide.
  bool WrapsToNextRow(const CursorPlace& cursor, int row) const {
    return shape_.exact_width && auto_margins_ && delayed_wrap_ && cursor.known &&
           cursor.column > kScreenColumns && row == cursor.row + 1;
  }

  // Adds what changes the cells from `column` on, the first of them changed, the
  // cursor on it: one cell, a repeat of one glyph, an erase of blanks or of the rest
  // of the row (not when `must_write`: the cursor gets there only by a character).
  // Returns the last column done. `final_column`, if not 0: the column of the row
  // where the cursor goes when the frame is done, with nothing written in between.
  int WriteFrom(FrameBytes& out, View& view, const ShownRow& wanted, int row, int column, int last,
                int hint, bool must_write, int final_column) const;

  // The last column of `row` that a plain write reaches: the bottom-right cell and,
  // with the insert, the cell before it have a way of their own.
  int LastPlainColumn(const View& view, const ShownRow& wanted, int row) const;
  // Adds what makes the bottom-right cell of the front equal to the wanted one, in the
  // terminal's own way; with the insert, the cell before it too.
  void WriteBottomRight(FrameBytes& out, View& view, const ShownRow& wanted) const;

 private:
  // Blanks some written and the rest erased, when that is cheaper than writing them
  // all; returns the last column done, or 0 when writing them is cheaper.
  int EraseBlanks(FrameBytes& out, View& view, const ShownRow& wanted, int row, int column,
                  int last, int hint, int final_column) const;

  const PenWriter& pen_;
  const GlyphTable& glyphs_;
  const CursorMoves& moves_;
  const bool auto_margins_;
  const bool delayed_wrap_;
  const std::string el_;
  const std::string rmam_;
  const std::string smam_;
  ExpandedCap ech_;
  BottomRightWay bottom_right_;
  // What goes before and after the cell that is inserted, for BottomRightWay::kInsert.
  std::string insert_before_;
  std::string insert_after_;
  WindowShape shape_;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_RUN_WRITER_H_
