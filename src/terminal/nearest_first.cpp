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

}  // namespace

void PaintNearestFirst(const FramePainter& painter, FrameBytes& out, View& view,
                       const ShownRows& wanted, int cursor_row, int cursor_column,
                       bool cursor_row_last, bool join) {
  const RunWriter& writer = painter.writer();
  std::array<int, kScreenRows> lasts{};
  const std::vector<ChangedRun> runs = ChangedRuns(writer, view, wanted, join, lasts);
  const std::size_t none = runs.size();
  std::vector<char> done(runs.size(), 0);
  std::size_t left = runs.size();
  // The pen's bytes for the first cells of runs, for the pen of one round.
  std::vector<std::pair<Shown, std::size_t>> pen_costs;
  const auto pen_cost = [&](const Shown& first) {
    auto known = std::find_if(pen_costs.begin(), pen_costs.end(),
                              [&](const auto& entry) { return entry.first == first; });
    if (known == pen_costs.end()) {
      const std::size_t cost =
          writer.pen().Cost(view.pen, first, writer.glyphs().Of(first.character).alternate);
      known = pen_costs.insert(pen_costs.end(), {first, cost});
    }
    return known->second;
  };
  std::size_t after = 0;  // the run after the one painted last
  while (left > 0) {
    pen_costs.clear();
    // The run whose first changed cell the cursor reaches cheapest, the first of them
    // where several do; a run an erase or a repeat finished already is dropped. The
    // cursor's row waits to the end if asked.
    std::size_t best = none;
    std::size_t best_cost = 0;
    int best_column = 0;
    for (int pass = 0; pass < 2 && best == none; ++pass) {
      const int skipped_row = cursor_row_last && pass == 0 ? cursor_row : 0;
      // The first changed column of a run still to do, or 0.
      const auto first_changed = [&](std::size_t i) {
        if (done[i] || runs[i].row == skipped_row) return 0;
        const ShownRow& front_row = view.front[runs[i].row - 1];
        const ShownRow& wanted_row = wanted[runs[i].row - 1];
        int column = runs[i].first;
        while (column <= runs[i].last && front_row[column - 1] == wanted_row[column - 1]) {
          ++column;
        }
        if (column <= runs[i].last) return column;
        done[i] = 1;
        --left;
        return 0;
      };
      const auto cost_of = [&](std::size_t i, int column) {
        const ChangedRun& run = runs[i];
        return ReachCost(painter, view, view.front[run.row - 1], run.row, column,
                         pen_cost(wanted[run.row - 1][column - 1]));
      };
      // The run after the last one painted is usually near: its cost bounds the others,
      // and only those that may cost less are costed in full.
      for (std::size_t k = 0; k < runs.size() && best == none; ++k) {
        const std::size_t i = (after + k) % runs.size();
        if (const int column = first_changed(i)) {
          best = i;
          best_column = column;
          best_cost = cost_of(i, column);
        }
      }
      for (std::size_t i = 0; i < runs.size() && best != none; ++i) {
        if (i == best) continue;
        const int column = first_changed(i);
        if (column == 0) continue;
        const ChangedRun& run = runs[i];
        const std::size_t least =
            pen_cost(wanted[run.row - 1][column - 1]) +
            writer.moves().LeastCost(view.cursor, run.row, column);
        if (least > best_cost || (least == best_cost && i > best)) continue;
        const std::size_t cost = cost_of(i, column);
        if (cost < best_cost || (cost == best_cost && i < best)) {
          best = i;
          best_cost = cost;
          best_column = column;
        }
      }
    }
    if (best == none) break;
    done[best] = 1;
    --left;
    after = best + 1;
    const ChangedRun& run = runs[best];
    // The last run knows where the cursor goes after it.
    const bool final = run.row == cursor_row && left == 0;
    painter.PaintColumns(out, view, wanted[run.row - 1], run.row, best_column, run.last,
                         lasts[run.row - 1], final ? cursor_column : 0);
  }
  if (!writer.shape().Clipped() && lasts[kScreenRows - 1] < kScreenColumns) {
    writer.WriteBottomRight(out, view, wanted[kScreenRows - 1]);
  }
  painter.FinalMove(out, view, cursor_row, cursor_column);
}

}  // namespace kubo
