// Painting a frame's changes: every way to reach a run is costed by counting its
// bytes, and only the cheapest is written.
#include "terminal/frame_painter.h"

#include <algorithm>
#include <optional>

namespace kubo {

bool FramePainter::Reach(FrameBytes& out, View& view, int row, int column, const Shown& shown,
                         int hint) const {
  const PenWriter& pen_writer = writer_.pen();
  const std::optional<bool> alternate = writer_.glyphs().Of(shown.character).alternate;
  const ShownRow& front_row = view.front[row - 1];
  // By a move.
  std::size_t best_cost = writer_.moves().Cost(view.cursor, row, column) +
                          pen_writer.Cost(view.pen, shown, alternate, hint);
  int best_start = 0;  // 0: the move
  bool best_wrap = false;
  // By a move to a cell before it on the row, from where the cells between are written
  // again as they are: from the cursor's column, from the first column, or from the
  // first column of the next row that the next write wraps to.
  const auto consider = [&](int start, bool wrap) {
    if (start > column || column - start > kLongestBridge) return;
    if (!wrap && start == column) return;
    const std::size_t move = wrap ? 0 : writer_.moves().Cost(view.cursor, row, start);
    if (move > best_cost) return;
    FrameBytes bytes;
    CursorPlace cursor{row, start, true};
    Pen pen = view.pen;
    for (int between = start; between < column; ++between) {
      const Shown& cell = front_row[between - 1];
      // A blank the terminal erased in its own colours cannot be written again.
      if (pen_writer.has_backgrounds() && cell.background == kDefaultBackground) return;
      writer_.AddCell(bytes, pen, cursor, cell);
      if (move + bytes.size() > best_cost) return;
    }
    const std::size_t cost = move + bytes.size() + pen_writer.Cost(pen, shown, alternate, hint);
    if (cost <= best_cost) {
      best_cost = cost;
      best_start = start;
      best_wrap = wrap;
    }
  };
  if (view.cursor.known) {
    consider(view.cursor.column, false);
    consider(1, false);
    if (writer_.WrapsToNextRow(view.cursor, row)) consider(1, true);
  }
  if (best_start == 0) {
    writer_.moves().Append(out, view.cursor, row, column);
    return false;
  }
  if (best_wrap) {
    view.cursor = CursorPlace{row, 1, true};
  } else {
    writer_.moves().Append(out, view.cursor, row, best_start);
  }
  for (int between = best_start; between < column; ++between) {
    writer_.AddCell(out, view.pen, view.cursor, front_row[between - 1]);
  }
  return best_wrap && best_start == column;
}

void FramePainter::PaintColumns(FrameBytes& out, View& view, const ShownRow& wanted, int row,
                                int from, int to, int last, int final_column) const {
  const ShownRow& front_row = view.front[row - 1];
  // For a blank, the foreground of the next character of the row if that changes: the
  // one the pen needs next. Found once for the blanks before each character.
  int hint_found_before = 0;
  int next_foreground = -1;
  for (int column = from; column <= std::min(to, last); ++column) {
    const Shown& shown = wanted[column - 1];
    if (front_row[column - 1] == shown) continue;
    if (shown.foreground == kAnyForeground && column >= hint_found_before) {
      next_foreground = -1;
      hint_found_before = kScreenColumns + 1;
      for (int after = column + 1; after <= kScreenColumns; ++after) {
        const Shown& upcoming = wanted[after - 1];
        if (upcoming.foreground == kAnyForeground) continue;
        if (front_row[after - 1] != upcoming) next_foreground = upcoming.foreground;
        hint_found_before = after;
        break;
      }
    }
    const int hint = shown.foreground == kAnyForeground ? next_foreground : -1;
    const bool must_write = Reach(out, view, row, column, shown, hint);
    column =
        writer_.WriteFrom(out, view, wanted, row, column, last, hint, must_write, final_column);
  }
}

void FramePainter::PaintRow(FrameBytes& out, View& view, const ShownRow& wanted, int row,
                            int final_column) const {
  if (SameRow(view.front[row - 1], wanted)) return;
  const int last = writer_.LastPlainColumn(view, wanted, row);
  PaintColumns(out, view, wanted, row, 1, last, last, final_column);
  if (!writer_.shape().Clipped() && last < kScreenColumns) {
    writer_.WriteBottomRight(out, view, wanted);
  }
}

void FramePainter::PaintRows(FrameBytes& out, View& view, const ShownRows& wanted, int cursor_row,
                             int cursor_column, int last_row, int first_row) const {
  // The row painted last knows where the cursor goes after it.
  const int final_row = last_row != 0 ? last_row : kScreenRows;
  for (int row = first_row; row <= kScreenRows; ++row) {
    if (row != last_row) {
      PaintRow(out, view, wanted[row - 1], row,
               row == final_row && row == cursor_row ? cursor_column : 0);
    }
  }
  if (last_row != 0) PaintRow(out, view, wanted[last_row - 1], last_row, cursor_column);
  FinalMove(out, view, cursor_row, cursor_column);
}

void FramePainter::FinalMove(FrameBytes& out, View& view, int row, int column) const {
  const WindowShape& shape = writer_.shape();
  row = std::min(row, shape.ShownRows());
  column = std::min(column, shape.ShownColumns());
  const std::size_t move = writer_.moves().Cost(view.cursor, row, column);
  // The unchanged cells up to it written again, where that is shorter.
  const CursorPlace& cursor = view.cursor;
  if (cursor.known && cursor.row == row && cursor.column < column &&
      column - cursor.column <= kLongestBridge) {
    FrameBytes bytes;
    CursorPlace after = cursor;
    Pen pen = view.pen;
    bool writable = true;
    const int bridge = column - cursor.column;
    for (int between = cursor.column; between < column && writable; ++between) {
      const Shown& cell = view.front[row - 1][between - 1];
      writable = !(writer_.pen().has_backgrounds() && cell.background == kDefaultBackground);
      writer_.AddCell(bytes, pen, after, cell);
    }
    if (writable && bytes.size() < move) {
      // The cursor moves along as the cells are written.
      for (int between = column - bridge; between < column; ++between) {
        writer_.AddCell(out, view.pen, view.cursor, view.front[row - 1][between - 1]);
      }
      return;
    }
  }
  writer_.moves().Append(out, view.cursor, row, column);
}

}  // namespace kubo
