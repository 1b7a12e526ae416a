// The renderer: which orders and clears a frame is tried in, each costed by counting
// its bytes, and only the shortest built.
#include "terminal/renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "terminal/frame_bytes.h"
#include "terminal/nearest_first.h"

namespace kubo {
namespace {

// A frame that changes this many rows is tried with its runs visited apart as well.
constexpr int kManyChangedRows = 10;

// The nearest-first orders are tried only where the frame painted row by row takes
// more than this share of its floor, in percent: nearer than that, they cannot save
// enough to be worth their time.
constexpr std::size_t kWorthTryingPercent = 105;

// The cells of `wanted` that differ from `front`.
int ChangedCells(const ShownRows& front, const ShownRows& wanted) {
  int changed = 0;
  for (int row = 0; row < kScreenRows; ++row) {
    if (SameRow(front[row], wanted[row])) continue;
    for (int column = 0; column < kScreenColumns; ++column) {
      if (front[row][column] != wanted[row][column]) ++changed;
    }
  }
  return changed;
}

}  // namespace

Renderer::Renderer(const TerminfoCaps& caps, bool utf8)
    : nel_(caps.nel),
      cr_(caps.cr),
      pen_(caps, utf8),
      glyphs_(caps, utf8),
      moves_(caps),
      writer_(caps, pen_, glyphs_, moves_),
      painter_(writer_),
      clears_(caps, pen_, utf8),
      floor_(caps, writer_),
      wanted_(pen_) {}

std::string Renderer::Render(const Screen& back) { return RenderWanted(back, false); }

std::string Renderer::RenderLast(const Screen& back) { return RenderWanted(back, true); }

std::string Renderer::RenderWanted(const Screen& back, bool own_blanks) {
  wanted_.Take(back, own_blanks);
  const ShownRows& wanted = wanted_.rows();
  const int cursor_row = back.cursor_row();
  const int cursor_column = back.cursor_column();
  std::string best;
  View best_view;
  const bool have = front_valid_;
  if (have) {
    best_view = view_;
    PaintBest(&best, best_view, wanted, cursor_row, cursor_column);
  }
  // The terminal's content unknown, it must be cleared; otherwise a clear is tried
  // where it could be shorter.
  TryClears(best, best_view, have, wanted, cursor_row, cursor_column);
  view_ = best_view;
  front_valid_ = true;
  return best;
}

const ShownRows& Renderer::Clip(const View& view, const ShownRows& all, ShownRows& clipped) const {
  if (!shape_.Clipped()) return all;
  // A small window wants nothing changed beyond it: those cells stay as they are.
  clipped = all;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!shape_.InWindow(row, column))
        clipped[row - 1][column - 1] = view.front[row - 1][column - 1];
    }
  }
  return clipped;
}

void Renderer::TryNearest(Trial& trial, const View& view, const ShownRows& wanted, int row,
                          int column, bool cursor_row_last) const {
  for (const Order order : {Order::kNearestJoined, Order::kNearestApart}) {
    // With one or two rows changed, the nearest run first is the same as row by row.
    // Where many are, runs close together may also be visited apart (colour by colour).
    if (!trial.nearest ||
        (order == Order::kNearestApart && trial.changed_rows < kManyChangedRows)) {
      break;
    }
    View painted = view;
    FrameBytes counted;
    PaintNearestFirst(painter_, counted, painted, wanted, row, column, cursor_row_last,
                      order == Order::kNearestJoined);
    if (counted.size() < trial.size) {
      trial.best = Alternative{order, cursor_row_last};
      trial.size = counted.size();
      trial.view = painted;
    }
  }
}

std::size_t Renderer::PaintBest(std::string* out, View& view, const ShownRows& all, int row,
                                int column) const {
  ShownRows clipped;
  const ShownRows& wanted = Clip(view, all, clipped);
  Trial trial;
  for (int each = 0; each < kScreenRows; ++each) {
    if (!SameRow(view.front[each], wanted[each])) ++trial.changed_rows;
  }
  // The cursor usually stands right behind the text written last, and its row last
  // often saves the final move; that changes nothing where its row has no change. The
  // rows before it come first in either order, and are painted once for both.
  const bool cursor_row_later =
      row != kScreenRows && !SameRow(view.front[row - 1], wanted[row - 1]);
  std::string bytes;
  View before = view;
  FrameBytes built = out != nullptr ? FrameBytes(bytes) : FrameBytes();
  if (cursor_row_later) painter_.PaintRowsBefore(built, before, wanted, row);
  const std::size_t before_size = built.size();
  // Row by row, built at once: most frames need nothing else.
  trial.view = before;
  painter_.PaintRows(built, trial.view, wanted, row, column, 0, cursor_row_later ? row : 1);
  trial.size = built.size();
  trial.nearest =
      trial.changed_rows >= 3 && trial.size * 100 > floor_.Of(view, wanted) * kWorthTryingPercent;
  TryNearest(trial, view, wanted, row, column, false);
  if (cursor_row_later && trial.size != 0) {
    View painted = before;
    FrameBytes counted;
    painter_.PaintRows(counted, painted, wanted, row, column, row, row + 1);
    if (before_size + counted.size() < trial.size) {
      trial.best = Alternative{Order::kRows, true};
      trial.size = before_size + counted.size();
      trial.view = painted;
    }
    TryNearest(trial, view, wanted, row, column, true);
  }
  if (out == nullptr) {
    view = trial.view;
    return trial.size;
  }
  // Only the shortest is built, where it is not the one built already.
  if (trial.best == Alternative{Order::kRows, true}) {
    bytes.resize(before_size);
    View painted = before;
    FrameBytes rest(bytes);
    painter_.PaintRows(rest, painted, wanted, row, column, row, row + 1);
  } else if (trial.best.order != Order::kRows) {
    bytes.clear();
    View painted = view;
    FrameBytes rest(bytes);
    PaintNearestFirst(painter_, rest, painted, wanted, row, column, trial.best.cursor_row_last,
                      trial.best.order == Order::kNearestJoined);
  }
  *out += bytes;
  view = trial.view;
  return trial.size;
}

void Renderer::TryClears(std::string& best, View& best_view, bool have, const ShownRows& wanted,
                         int cursor_row, int cursor_column) const {
  const ClearChoices choices = clears_.Choices(wanted, wanted_.blanks());
  int changed_cells = -1;
  const ClearChoice* chosen = nullptr;
  std::size_t chosen_size = 0;
  for (const ClearChoice& choice : choices) {
    if (have) {
      if (choice.least_bytes >= (chosen != nullptr ? chosen_size : best.size())) continue;
      // Worth trying only where the frame changes more cells than the clear leaves to
      // write.
      if (changed_cells < 0) changed_cells = ChangedCells(view_.front, wanted);
      if (changed_cells <= choice.cells_to_write) continue;
    }
    // The only way there is: built at once.
    if (!have && choices.count == 1) {
      chosen = &choice;
      break;
    }
    View view = clears_.ClearedView(choice.background);
    const std::size_t size = clears_.Bytes(choice.background).size() +
                             PaintBest(nullptr, view, wanted, cursor_row, cursor_column);
    const std::size_t to_beat = chosen != nullptr ? chosen_size : have ? best.size() : SIZE_MAX;
    if ((!have && chosen == nullptr) || size < to_beat) {
      chosen = &choice;
      chosen_size = size;
    }
  }
  if (chosen == nullptr) return;
  best_view = clears_.ClearedView(chosen->background);
  best = clears_.Bytes(chosen->background);
  PaintBest(&best, best_view, wanted, cursor_row, cursor_column);
}

void Renderer::SetExactWidth(bool exact) {
  shape_.exact_width = exact;
  writer_.SetShape(shape_);
}

void Renderer::SetWindow(int rows, int columns) {
  if (rows == shape_.rows && columns == shape_.columns) return;
  shape_.rows = std::max(rows, 1);
  shape_.columns = std::max(columns, 1);
  writer_.SetShape(shape_);
  Invalidate();
}

int Renderer::LastShownRow() const {
  if (!front_valid_) return 0;
  for (int row = shape_.ShownRows(); row >= 1; --row) {
    for (const Shown& shown : view_.front[row - 1]) {
      if (shown.character != ' ' ||
          (shown.background != 0 && shown.background != kDefaultBackground)) {
        return row;
      }
    }
  }
  return 0;
}

std::string Renderer::LeaveBelow(int row) {
  std::string out;
  if (row == 0) {
    moves_.Append(out, view_.cursor, 1, 1);
    return out;
  }
  moves_.Append(out, view_.cursor, row, 1);
  out += nel_.empty() ? cr_ + "\n" : nel_;
  view_.cursor.known = false;
  return out;
}

}  // namespace kubo
