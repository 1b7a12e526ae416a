// Choosing a cursor move: every way the entry offers is costed in bytes, and the
// shortest is sent.
#include "terminal/cursor_moves.h"

#include <limits>

#include "terminal/screen.h"

namespace kubo {
namespace {

// Plans a move before any of it is sent. Best starts from the absolute cup or home, then tries
// plans of up to three steps: a column fixed first, a row move from Vertical and a move along the
// row from Along. Cost reports the byte count of the winner, while Append sends it and updates the
// caller's cursor. Steps point at the stored strings instead of copying them. The largest size
// marks a missing cup, so that a possible plan beats it.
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
      cud1_is_line_feed_(caps.cud1.find('\n') != std::string::npos) {}

CursorMoves::Step CursorMoves::Vertical(int from_row, int to_row,
                                        bool after_carriage_return) const {
  if (from_row == to_row) return Step{};
  Step best{nullptr, 0, false};
  const auto consider = [&](const std::string& bytes, int times) {
    if (bytes.empty()) return;
    const Step step{&bytes, times, true};
    // Only a strictly shorter move replaces the best, so on a tie the one considered first stays.
    if (!best.possible || step.Cost() < best.Cost()) best = step;
  };
  consider(vpa_.Get(to_row - 1), 1);
  if (to_row > from_row) {
    const int rows = to_row - from_row;
    consider(cud_.Get(rows), 1);
    // A line feed that gains a carriage return on its way would also jump to column 1, so it
    // counts only when it arrives bare or the cursor already stands there.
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
  // From an unknown place a relative move has no starting point, so only cup or home will do.
  if (!from.known) return best;
  if (from.row == row && from.column == column) return Plan{nullptr, {}, {}, {}, 0};

  const auto consider = [&](const Step& absolute, const Step& vertical, const Step& along) {
    if (!absolute.possible || !vertical.possible || !along.possible) return;
    const std::size_t cost = absolute.Cost() + vertical.Cost() + along.Cost();
    if (cost < best.cost) best = Plan{nullptr, absolute, vertical, along, cost};
  };
  // From beyond the last column only a move to a column of its own comes first: any
  // other would land differently on different terminals.
  if (from.column <= kScreenColumns) {
    consider(Step{}, Vertical(from.row, row, false), Along(from.column, column));
  }
  const std::string& column_move = hpa_.Get(column - 1);
  if (!column_move.empty()) {
    consider(Step{&column_move, 1, true}, Vertical(from.row, row, false), Step{});
  }
  if (!cr_.empty()) {
    // From (5, 40) to (7, 1), with cr and cud1 of one byte each, this costs at most 1 + 2 + 0 = 3
    // bytes.
    consider(Step{&cr_, 1, true}, Vertical(from.row, row, true), Along(1, column));
  }
  return best;
}

std::size_t CursorMoves::Cost(const CursorPlace& from, int row, int column) const {
  return Best(from, row, column).cost;
}

void CursorMoves::Append(std::string& out, CursorPlace& cursor, int row, int column) const {
  const Plan plan = Best(cursor, row, column);
  if (plan.whole != nullptr) {
    out += *plan.whole;
  } else {
    // The order matters: Vertical may rely on the carriage return sent before it, and Along on the
    // column that leaves. An empty step has times 0, so its null pointer is never followed.
    for (const Step* step : {&plan.absolute, &plan.vertical, &plan.along}) {
      for (int i = 0; i < step->times; ++i) out += *step->bytes;
    }
  }
  cursor = CursorPlace{row, column, true};
}

}  // namespace kubo
