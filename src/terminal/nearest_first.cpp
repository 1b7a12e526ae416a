// The nearest-first order: one round per run, each choosing among the runs left.
#include "terminal/nearest_first.h"

#include <algorithm>
#include <array>

namespace kubo {

std::vector<ChangedRun> ChangedRuns(const RunWriter& writer, const View& view,
                                    const ShownRows& wanted, bool join,
                                    std::array<int, kScreenRows>& lasts) {
  std::vector<ChangedRun> runs;
  for (int row = 1; row <= kScreenRows; ++row) {
    const ShownRow& front_row = view.front[row - 1];
    const ShownRow& wanted_row = wanted[row - 1];
    const int last = writer.LastPlainColumn(view, wanted_row, row);
    lasts[row - 1] = last;
    if (SameRow(front_row, wanted_row)) continue;
    for (int column = 1; column <= last; ++column) {
      if (front_row[column - 1] == wanted_row[column - 1]) continue;
      int end = column;
      while (end < last && front_row[end] != wanted_row[end]) ++end;
      // Runs a few unchanged cells apart are one: written through, as a text with
      // its blanks between words, rather than visited apart.
      if (join && !runs.empty() && runs.back().row == row &&
          column - runs.back().last <= kJoinedGap + 1) {
        runs.back().last = end;
      } else {
        runs.push_back(ChangedRun{row, column, end});
      }
      column = end;
    }
  }
  return runs;
}

namespace {

// What reaching a run costs from where the cursor stands: the move (or the unchanged
// cells between written again, along the cursor's row) and the pen for its first cell.
std::size_t ReachCost(const FramePainter& painter, const View& view, const ShownRow& front_row,
                      int row, int column, std::size_t pen_cost) {
  const RunWriter& writer = painter.writer();
  std::size_t move = writer.moves().Cost(view.cursor, row, column);
  const CursorPlace& cursor = view.cursor;
  if (cursor.known && cursor.row == row && cursor.column < column &&
      column - cursor.column <= FramePainter::kLongestBridge) {
    std::size_t bridge = 0;
    for (int between = cursor.column; between < column; ++between) {
      bridge += writer.glyphs().Of(front_row[between - 1].character).bytes.size();
    }
    move = std::min(move, bridge);
  }
  return move + pen_cost;
}

// The choice of the next run, round by round, as the painting goes on.
class NextRun {
 public:
  NextRun(const FramePainter& painter, const View& view, const ShownRows& wanted,
          const std::vector<ChangedRun>& runs)
      : painter_(painter),
        view_(view),
        wanted_(wanted),
        runs_(runs),
        done_(runs.size(), 0),
        left_(runs.size()) {}

  bool AnyLeft() const { return left_ > 0; }

  // The run whose first changed cell the cursor reaches cheapest, the first of them
  // where several do (runs.size() when none is left), and that cell's column; the run
  // is then done. A run an erase or a repeat finished already is dropped. The cursor's
  // row waits to the end if `cursor_row_last` names it.
  std::pair<std::size_t, int> Take(int cursor_row_last) {
    pen_costs_.clear();
    std::pair<std::size_t, int> best{runs_.size(), 0};
    for (int pass = 0; pass < 2 && best.first == runs_.size(); ++pass) {
      best = Cheapest(pass == 0 ? cursor_row_last : 0);
    }
    if (best.first == runs_.size()) return best;
    done_[best.first] = 1;
    --left_;
    after_ = best.first + 1;
    return best;
  }

 private:
  // The first changed column of a run still to do, or 0.
  int FirstChanged(std::size_t i, int skipped_row) {
    if (done_[i] || runs_[i].row == skipped_row) return 0;
    const ShownRow& front_row = view_.front[runs_[i].row - 1];
    const ShownRow& wanted_row = wanted_[runs_[i].row - 1];
    int column = runs_[i].first;
    while (column <= runs_[i].last && front_row[column - 1] == wanted_row[column - 1]) ++column;
    if (column <= runs_[i].last) return column;
    done_[i] = 1;
    --left_;
    return 0;
  }

  // The pen's bytes for a first cell, found once a round.
  std::size_t PenCost(const Shown& first) {
    auto known = std::find_if(pen_costs_.begin(), pen_costs_.end(),
                              [&](const auto& entry) { return entry.first == first; });
    if (known == pen_costs_.end()) {
      const RunWriter& writer = painter_.writer();
      const std::size_t cost =
          writer.pen().Cost(view_.pen, first, writer.glyphs().Of(first.character).alternate);
      known = pen_costs_.insert(pen_costs_.end(), {first, cost});
    }
    return known->second;
  }

  std::size_t CostOf(std::size_t i, int column) {
    const ChangedRun& run = runs_[i];
    return ReachCost(painter_, view_, view_.front[run.row - 1], run.row, column,
                     PenCost(wanted_[run.row - 1][column - 1]));
  }

  std::pair<std::size_t, int> Cheapest(int skipped_row) {
    std::size_t best = runs_.size();
    std::size_t best_cost = 0;
    int best_column = 0;
    // The run after the last one painted is usually near: its cost bounds the others,
    // and only those that may cost less are costed in full.
    for (std::size_t k = 0; k < runs_.size() && best == runs_.size(); ++k) {
      const std::size_t i = (after_ + k) % runs_.size();
      if (const int column = FirstChanged(i, skipped_row)) {
        best = i;
        best_column = column;
        best_cost = CostOf(i, column);
      }
    }
    for (std::size_t i = 0; i < runs_.size() && best != runs_.size(); ++i) {
      if (i == best) continue;
      const int column = FirstChanged(i, skipped_row);
      if (column == 0) continue;
      const ChangedRun& run = runs_[i];
      const std::size_t least = PenCost(wanted_[run.row - 1][column - 1]) +
                                painter_.writer().moves().LeastCost(view_.cursor, run.row, column);
      if (least > best_cost || (least == best_cost && i > best)) continue;
      const std::size_t cost = CostOf(i, column);
      if (cost < best_cost || (cost == best_cost && i < best)) {
        best = i;
        best_cost = cost;
        best_column = column;
      }
    }
    return {best, best_column};
  }

  const FramePainter& painter_;
  const View& view_;
  const ShownRows& wanted_;
  const std::vector<ChangedRun>& runs_;
  std::vector<char> done_;
  std::size_t left_;
  std::size_t after_ = 0;  // the run after the one painted last
  std::vector<std::pair<Shown, std::size_t>> pen_costs_;
};

}  // namespace

void PaintNearestFirst(const FramePainter& painter, FrameBytes& out, View& view,
                       const ShownRows& wanted, int cursor_row, int cursor_column,
                       bool cursor_row_last, bool join) {
  const RunWriter& writer = painter.writer();
  std::array<int, kScreenRows> lasts{};
  const std::vector<ChangedRun> runs = ChangedRuns(writer, view, wanted, join, lasts);
  NextRun next(painter, view, wanted, runs);
  while (next.AnyLeft()) {
    const auto [index, column] = next.Take(cursor_row_last ? cursor_row : 0);
    if (index == runs.size()) break;
    const ChangedRun& run = runs[index];
    // The last run knows where the cursor goes after it.
    const bool final = run.row == cursor_row && !next.AnyLeft();
    painter.PaintColumns(out, view, wanted[run.row - 1], run.row, column, run.last,
                         lasts[run.row - 1], final ? cursor_column : 0);
  }
  if (!writer.shape().Clipped() && lasts[kScreenRows - 1] < kScreenColumns) {
    writer.WriteBottomRight(out, view, wanted[kScreenRows - 1]);
  }
  painter.FinalMove(out, view, cursor_row, cursor_column);
}

}  // namespace kubo
