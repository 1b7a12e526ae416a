// Choosing a cursor move: every way the entry offers is costed in bytes, and the
// shortest is sent.
#include "terminal/cursor_moves.h"

#include <algorithm>
#include <limits>

#include "terminal/screen.h"

namespace kubo {
namespace {

// Finds the shortest bytes that take the cursor to a cell, or only their number. Best weighs cup
// or home against combinations of a column fix, a row move and a move along the row, and Append
// sends the winning plan. Cost weighs the same combinations through tables of part costs filled on
// first use, so comparing many alternatives stays cheap. Best and Cost have to change together, or
// moves would be chosen by costs that differ from what is sent.
constexpr std::size_t kImpossible = std::numeric_limits<std::size_t>::max();

}  // namespace

CursorMoves::CursorMoves(const TerminfoCaps& caps)
    : cup_(caps.cup, kScreenRows, kScreenColumns),
      hpa_(caps.hpa, kScreenColumns),
      vpa_(caps.vpa, kScreenRows),
      cud_(caps.cud, kScreenRows),
      cuu_(caps.cuu, kScreenRows),
      cuf_(caps.cuf, kScreenColumns),
      cub_(caps.cub, kScreenColumns),
      home_(caps.home),
      cr_(caps.cr),
      cud1_(caps.cud1),
      cuu1_(caps.cuu1),
      cuf1_(caps.cuf1),
      cub1_(caps.cub1),
      cud1_is_line_feed_(caps.cud1.find('\n') != std::string::npos) {
  vertical_costs_.fill(kUnknownCost);
  along_costs_.fill(kUnknownCost);
  cup_costs_.fill(kUnknownCost);
  // Every parameter takes at least the bytes of the first values (fewest digits).
  const auto least = [](const ExpandedCap& capability, bool two) {
    if (capability.empty()) return kImpossible;
    const std::size_t first = (two ? capability.Get(0, 0) : capability.Get(0)).size();
    const std::size_t second = (two ? capability.Get(1, 1) : capability.Get(1)).size();
    return std::min(first, second);
  };
  std::size_t any =
      std::min({least(cup_, true), least(vpa_, false), least(cud_, false), least(cuu_, false)});
  if (!home_.empty()) any = std::min(any, home_.size());
  for (int rows = 1; rows < kScreenRows; ++rows) {
    std::size_t bytes = any;
    // The bound does not know the direction, so the cheaper single step counts for both: with a
    // one-byte cud1, 3 rows are bounded by 3 bytes, or by less where a single jump is shorter.
    for (const std::string* step : {&cud1_, &cuu1_}) {
      if (!step->empty()) bytes = std::min(bytes, step->size() * rows);
    }
    // Where the entry has no way to change rows, LeastCost falls back to one byte.
    least_row_change_[rows] = bytes == kImpossible ? 1 : bytes;
  }
}

CursorMoves::Step CursorMoves::Vertical(int from_row, int to_row,
                                        bool after_carriage_return) const {
  if (from_row == to_row) return Step{};
  Step best{nullptr, 0, false};
  const auto consider = [&](const std::string& bytes, int times) {
    if (bytes.empty()) return;
    const Step step{&bytes, times, true};
    if (!best.possible || step.Cost() < best.Cost()) best = step;
  };
  // Terminfo counts absolute rows from 0, the callers from 1; relative counts go as they are.
  consider(vpa_.Get(to_row - 1), 1);
  if (to_row > from_row) {
    const int rows = to_row - from_row;
    consider(cud_.Get(rows), 1);
    // Where output processing adds a carriage return, a line feed would lose the column. After a
    // carriage return the cursor is in column 1 already, so the added one changes nothing.
    if (!cud1_is_line_feed_ || bare_line_feed_ || after_carriage_return) consider(cud1_, rows);
  } else {
    const int rows = from_row - to_row;
    consider(cuu_.Get(rows), 1);
    consider(cuu1_, rows);
  }
  return best;
}

CursorMoves::Step CursorMoves::Along(int from_column, int to_column) const {
  if (from_column == to_column) return Step{};
  Step best{nullptr, 0, false};
  const auto consider = [&](const std::string& bytes, int times) {
    if (bytes.empty()) return;
    const Step step{&bytes, times, true};
    if (!best.possible || step.Cost() < best.Cost()) best = step;
  };
  consider(hpa_.Get(to_column - 1), 1);
  if (to_column > from_column) {
    const int columns = to_column - from_column;
    consider(cuf_.Get(columns), 1);
    consider(cuf1_, columns);
  } else {
    const int columns = from_column - to_column;
    consider(cub_.Get(columns), 1);
    consider(cub1_, columns);
  }
  return best;
}

CursorMoves::Plan CursorMoves::Best(const CursorPlace& from, int row, int column) const {
  Plan best;
  best.whole = &cup_.Get(row - 1, column - 1);
  best.cost = best.whole->empty() ? kImpossible : best.whole->size();
  if (row == 1 && column == 1 && !home_.empty() && home_.size() < best.cost) {
    best.whole = &home_;
    best.cost = home_.size();
  }
  // Every combination below starts from the current row, so an unknown place leaves only cup or
  // home.
  if (!from.known) return best;
  if (from.row == row && from.column == column) return Plan{nullptr, {}, {}, {}, 0};

  const auto consider = [&](const Step& absolute, const Step& vertical, const Step& along) {
    if (!absolute.possible || !vertical.possible || !along.possible) return;
    const std::size_t cost = absolute.Cost() + vertical.Cost() + along.Cost();
    // From (5, 10) to (5, 12), a four-byte cuf beats two cuf1 of three bytes each, and then a
    // seven-byte cup. On a tie the earlier plan stays.
    if (cost < best.cost) best = Plan{nullptr, absolute, vertical, along, cost};
  };
  // From beyond the last column only a move to a column of its own comes first: any
  // other would land differently on different terminals.
  if (from.column <= kScreenColumns) {
    consider(Step{}, Vertical(from.row, row, false), Along(from.column, column));
  }
  const std::string& column_move = hpa_.Get(column - 1);
  if (!column_move.empty()) {
    // The row move follows hpa, so a line feed with an added carriage return would undo the
    // column; hence false.
    consider(Step{&column_move, 1, true}, Vertical(from.row, row, false), Step{});
  }
  if (!cr_.empty()) {
    // The carriage return goes first: it makes a line feed usable and gives the move along the row
    // a certain start at column 1, even from column 81.
    consider(Step{&cr_, 1, true}, Vertical(from.row, row, true), Along(1, column));
  }
  return best;
}

namespace {

// a + b, where either may be impossible.
std::size_t Sum(std::size_t a, std::size_t b) {
  // kImpossible is the largest size_t, so a plain addition would wrap round: adding 3 gives 2,
  // which would pass for a very cheap move.
  return a == kImpossible || b == kImpossible ? kImpossible : a + b;
}

// The bytes of a capability, impossible where the terminal lacks it.
std::size_t BytesOf(const std::string& capability) {
  return capability.empty() ? kImpossible : capability.size();
}

}  // namespace

std::size_t CursorMoves::VerticalCost(int from_row, int to_row, bool after_carriage_return) const {
  const Step step = Vertical(from_row, to_row, after_carriage_return);
  // A Step that is not possible has no bytes and a Cost() of 0, so it must be told apart here.
  return step.possible ? step.Cost() : kImpossible;
}

std::size_t CursorMoves::AlongCost(int from_column, int to_column) const {
  const Step step = Along(from_column, to_column);
  return step.possible ? step.Cost() : kImpossible;
}

std::size_t CursorMoves::KeptVertical(int from_row, int to_row, bool after_carriage_return) const {
  // Each pair of rows has two entries, without and with a carriage return before. SetBareLineFeed
  // resets this table alone, as no other kept cost depends on the line feed.
  uint8_t& kept = vertical_costs_[((from_row - 1) * kScreenRows + (to_row - 1)) * 2 +
                                  (after_carriage_return ? 1 : 0)];
  if (kept == kUnknownCost) kept = ToKeep(VerticalCost(from_row, to_row, after_carriage_return));
  return Kept(kept);
}

std::size_t CursorMoves::KeptAlong(int from_column, int to_column) const {
  uint8_t& kept = along_costs_[(from_column - 1) * kScreenColumns + (to_column - 1)];
  if (kept == kUnknownCost) kept = ToKeep(AlongCost(from_column, to_column));
  return Kept(kept);
}

// Const, yet it fills the mutable tables, so two threads must not cost moves on one object at
// once.
std::size_t CursorMoves::Cost(const CursorPlace& from, int row, int column) const {
  // The same plans as Best, costed only.
  uint8_t& cup = cup_costs_[(row - 1) * kScreenColumns + (column - 1)];
  if (cup == kUnknownCost) {
    std::size_t whole = BytesOf(cup_.Get(row - 1, column - 1));
    if (row == 1 && column == 1 && !home_.empty()) whole = std::min(whole, home_.size());
    // ToKeep turns 254 bytes or more into kNoWay, which leaves a byte room for both marks.
    cup = ToKeep(whole);
  }
  std::size_t best = Kept(cup);
  if (!from.known) return best;
  if (from.row == row && from.column == column) return 0;
  const std::size_t vertical = KeptVertical(from.row, row, false);
  if (from.column <= kScreenColumns) {
    best = std::min(best, Sum(vertical, KeptAlong(from.column, column)));
  }
  best = std::min(best, Sum(BytesOf(hpa_.Get(column - 1)), vertical));
  if (!cr_.empty()) {
    best = std::min(best,
                    Sum(Sum(cr_.size(), KeptVertical(from.row, row, true)), KeptAlong(1, column)));
  }
  return best;
}

void CursorMoves::Append(FrameBytes& out, CursorPlace& cursor, int row, int column) const {
  const Plan plan = Best(cursor, row, column);
  if (plan.whole != nullptr) {
    out.Add(*plan.whole);
  } else {
    for (const Step* step : {&plan.absolute, &plan.vertical, &plan.along}) {
      // The order matters: each step was planned from where the one before leaves the cursor. A
      // step that is not needed has times 0, so its null bytes are never read.
      for (int i = 0; i < step->times; ++i) out.Add(*step->bytes);
    }
  }
  cursor = CursorPlace{row, column, true};
}

}  // namespace kubo
