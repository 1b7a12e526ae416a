// The cell model's writing rules: wrap at the right edge, scroll at the bottom.
#include "terminal/screen.h"

#include <algorithm>

namespace kubo {

// Write fills the grid one cell at a time; filling column 80 leaves the cursor at 81, and the wrap
// waits for the next character.
Screen::Screen() {
  for (auto& row : cells_) row.fill(Cell{});
}

void Screen::SetCursor(int row, int column) {
  cursor_row_ = std::clamp(row, 1, kScreenRows);
  cursor_column_ = std::clamp(column, 1, kScreenColumns);
}

void Screen::Write(std::string_view text) {
  for (char c : text) {
    // Wrapping before the write, not after, lets row 25 fill to its last cell without scrolling.
    if (cursor_column_ > kScreenColumns) BreakLine();
    Cell& cell = At(cursor_row_, cursor_column_);
    Cell written{static_cast<uint8_t>(c), current_};
    if (cell != written) {
      cell = written;
      ++generation_;
    }
    ++cursor_column_;
  }
}

void Screen::BreakLine() {
  cursor_column_ = 1;
  if (cursor_row_ == kScreenRows) {
    ScrollUp();
  } else {
    ++cursor_row_;
  }
}

void Screen::Clear() {
  for (auto& row : cells_) row.fill(Cell{' ', current_});
  cursor_row_ = 1;
  cursor_column_ = 1;
  ++generation_;
}

void Screen::ScrollUp() {
  // Moved from the top down, so each row is read before it is overwritten.
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(Cell{' ', current_});
  ++generation_;
}

}  // namespace kubo
