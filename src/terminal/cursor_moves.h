// The cheapest way the terminal's entry offers to take the cursor from one cell to
// another: an absolute move (cup, home), a column or a row of its own (hpa, vpa), a
// carriage return, relative moves with a count or one step at a time (cuf, cub, cuu,
// cud, cuf1, cub1, cuu1, cud1), or a column move and a row move together.
#ifndef KUBO_TERMINAL_CURSOR_MOVES_H_
#define KUBO_TERMINAL_CURSOR_MOVES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "terminal/frame_bytes.h"
#include "terminal/screen.h"
#include "terminal/terminfo_caps.h"

namespace kubo {

// Where the terminal's cursor stands. Column 81: the last column was written, and the
// terminal either waits to wrap or is wider than 80 columns; from there only a move
// to a column of its own (cup, hpa, a carriage return) lands where it should.
struct CursorPlace {
  int row = 0;
  int column = 0;
  bool known = false;
};

class CursorMoves {
 public:
  explicit CursorMoves(const TerminfoCaps& caps);

  // Whether a line feed reaches the terminal as it is sent (the terminal's output
  // processing adds no carriage return), so that it moves one row down and keeps the
  // column. Until told, it is taken to add one.
  void SetBareLineFeed(bool bare) {
    if (bare != bare_line_feed_) vertical_costs_.fill(kUnknownCost);
    bare_line_feed_ = bare;
  }

  // The bytes of the cheapest move from `from` to (row, column), both from 1.
  std::size_t Cost(const CursorPlace& from, int row, int column) const;

  // A bound no move from `from` to (row, column) goes below, found without costing
  // the moves: 0 where the cursor is there already, otherwise a byte, or the least a
  // change of rows takes.
  std::size_t LeastCost(const CursorPlace& from, int row, int column) const {
    if (!from.known) return 1;
    if (from.row == row) return from.column == column ? 0 : 1;
    return least_row_change_[from.row > row ? from.row - row : row - from.row];
  }

  // Adds the cheapest move to (row, column) and puts `cursor` there.
  void Append(FrameBytes& out, CursorPlace& cursor, int row, int column) const;
  void Append(std::string& out, CursorPlace& cursor, int row, int column) const {
    FrameBytes bytes(out);
    Append(bytes, cursor, row, column);
  }

 private:
  // One capability sent `times` times; no bytes means the move is not possible.
  struct Step {
    const std::string* bytes = nullptr;
    int times = 0;
    bool possible = true;
    std::size_t Cost() const { return bytes == nullptr ? 0 : bytes->size() * times; }
  };

  // A whole move: either one absolute capability, or perhaps a column fixed first (a
  // carriage return or hpa), then a row move, then a move along the row.
  struct Plan {
    const std::string* whole = nullptr;
    Step absolute;
    Step vertical;
    Step along;
    std::size_t cost = 0;
  };

  Plan Best(const CursorPlace& from, int row, int column) const;
  // From one row to another in the same column. After a carriage return a line feed
  // is a move down even where the terminal adds one.
  Step Vertical(int from_row, int to_row, bool after_carriage_return) const;
  // Along a row, from a column up to 80: relative, or to the column itself (hpa).
  Step Along(int from_column, int to_column) const;
  // The bytes of Vertical and Along alone (SIZE_MAX: not possible).
  std::size_t VerticalCost(int from_row, int to_row, bool after_carriage_return) const;
  std::size_t AlongCost(int from_column, int to_column) const;

  ExpandedCap cup_;
  ExpandedCap hpa_;
  ExpandedCap vpa_;
  ExpandedCap cud_;
  ExpandedCap cuu_;
  ExpandedCap cuf_;
  ExpandedCap cub_;
  std::string home_;
  std::string cr_;
  std::string cud1_;
  std::string cuu1_;
  std::string cuf1_;
  std::string cub1_;
  // cud1 is a line feed, which a terminal adding carriage returns turns into a new line.
  bool cud1_is_line_feed_ = false;
  bool bare_line_feed_ = false;
  // The costs of the parts of a move, kept as they are first found: by the rows
  // from and to (and after a carriage return or not), by the columns from and to
  // (from up to 81), and of cup by row and column. kUnknownCost: not found yet;
  // kNoWay: not possible.
  static constexpr uint8_t kUnknownCost = 0xFF;
  static constexpr uint8_t kNoWay = 0xFE;
  static std::size_t Kept(uint8_t cost) {
    return cost == kNoWay ? std::numeric_limits<std::size_t>::max() : cost;
  }
  static uint8_t ToKeep(std::size_t cost) {
    return cost >= kNoWay ? kNoWay : static_cast<uint8_t>(cost);
  }
  std::size_t KeptVertical(int from_row, int to_row, bool after_carriage_return) const;
  std::size_t KeptAlong(int from_column, int to_column) const;
  mutable std::array<uint8_t, kScreenRows * kScreenRows * 2> vertical_costs_;
  mutable std::array<uint8_t, (kScreenColumns + 1) * kScreenColumns> along_costs_;
  mutable std::array<uint8_t, kScreenRows * kScreenColumns> cup_costs_;
  // The least bytes of any move that changes rows, by how many rows.
  std::array<std::size_t, kScreenRows> least_row_change_{};
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_CURSOR_MOVES_H_
