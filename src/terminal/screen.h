// The console's own model of the screen: 25 rows by 80 columns of cells, each a
// code page 437 character with its colours, plus the cursor and the current colours.
// Only the terminal backend turns it into output.
#ifndef KUBO_TERMINAL_SCREEN_H_
#define KUBO_TERMINAL_SCREEN_H_

#include <array>
#include <cstdint>
#include <string_view>

namespace kubo {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// Foreground 0-15 (PC palette), plus 16 for blinking; background 0-7.
inline constexpr uint8_t kBlinkBit = 16;

struct Colours {
  uint8_t foreground = 7;
  uint8_t background = 0;
  friend bool operator==(const Colours&, const Colours&) = default;
};

struct Cell {
  uint8_t character = ' ';  // a code page 437 byte
  Colours colours;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  Screen();

  // The cell at (row, column), both counted from 1.
  const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
  Cell& At(int row, int column) { return cells_[row - 1][column - 1]; }

  // The cursor: the cell where the next character goes. Column 81 means the row is
  // full and the next character goes to column 1 of the next row.
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  void SetCursor(int row, int column);

  const Colours& current_colours() const { return current_; }
  void SetCurrentColours(Colours colours) { current_ = colours; }

  // Writes the characters at the cursor in the current colours, wrapping past
  // column 80 and scrolling past row 25.
  void Write(std::string_view text);
  // Moves the cursor to column 1 of the next row, scrolling past row 25.
  void BreakLine();
  // Fills every cell with blanks in the current colours; cursor to (1, 1).
  void Clear();

  // Counts changes: every change of a cell's content bumps it, so a display can
  // tell whether anything happened since it last looked.
  uint64_t generation() const { return generation_; }

 private:
  void ScrollUp();

  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  Colours current_;
  uint64_t generation_ = 0;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_SCREEN_H_
