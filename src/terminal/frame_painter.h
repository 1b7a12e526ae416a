// Paints the changed cells of a frame onto what the terminal shows: each run reached
// by the cheapest cursor move or by writing the unchanged cells before it again, then
// written by the run writer; row by row, or run by run in an order given; and the
// cursor put where the model has it when the frame is done.
#ifndef KUBO_TERMINAL_FRAME_PAINTER_H_
#define KUBO_TERMINAL_FRAME_PAINTER_H_

#include "terminal/frame_bytes.h"
#include "terminal/render_cells.h"
#include "terminal/run_writer.h"

namespace kubo {

class FramePainter {
 public:
  explicit FramePainter(const RunWriter& writer) : writer_(writer) {}

  const RunWriter& writer() const { return writer_; }

  // Adds the cheapest way to put the cursor on (row, column), ready to write `shown`
  // there with the pen `hint` asks for: a move, or the unchanged cells before it
  // written again. Returns true when the cursor gets there only by the wrap of the
  // next character written.
  bool Reach(FrameBytes& out, View& view, int row, int column, const Shown& shown, int hint) const;

  // Adds what makes the cells `from` to `to` of a row equal to `wanted`, writing no
  // further than `last`. `final_column`, if not 0: where the cursor goes on this row
  // when the frame is done.
  void PaintColumns(FrameBytes& out, View& view, const ShownRow& wanted, int row, int from, int to,
                    int last, int final_column) const;
  // Adds what makes one row of the front equal to `wanted`.
  void PaintRow(FrameBytes& out, View& view, const ShownRow& wanted, int row,
                int final_column) const;
  // Paints every row from `first_row` on, `last_row` (if not 0) after the others, then
  // moves the cursor to (cursor_row, cursor_column).
  void PaintRows(FrameBytes& out, View& view, const ShownRows& wanted, int cursor_row,
                 int cursor_column, int last_row, int first_row = 1) const;
  // Paints the rows before `row` (in either order those come first).
  void PaintRowsBefore(FrameBytes& out, View& view, const ShownRows& wanted, int row) const {
    for (int each = 1; each < row; ++each) PaintRow(out, view, wanted[each - 1], each, 0);
  }
  // Adds the move of the cursor to where the model has it when the frame is done: a
  // move, or the unchanged cells before it on its row written again.
  void FinalMove(FrameBytes& out, View& view, int row, int column) const;

  // The longest run of unchanged cells worth writing again to join two changes on a
  // row: beyond it a cursor move is always cheaper.
  static constexpr int kLongestBridge = 12;

 private:
  const RunWriter& writer_;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_FRAME_PAINTER_H_
