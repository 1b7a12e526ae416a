// Writing runs: a glyph, a repeat, an erase, whichever is shortest, and the corner.
#include "terminal/run_writer.h"

#include <utility>

namespace kubo {
namespace {

// The run of cells from `column` on that look like its wanted cell, up to `limit`: its
// last column, and the last of them that differs from the front.
std::pair<int, int> RunOfLook(const ShownRow& front_row, const ShownRow& wanted, int column,
                              int limit) {
  const Shown& shown = wanted[column - 1];
  int end = column;
  int changed = column;
  while (end < limit && wanted[end] == shown) {
    ++end;
    if (front_row[end - 1] != shown) changed = end;
  }
  return {end, changed};
}

}  // namespace

RunWriter::RunWriter(const TerminfoCaps& caps, const PenWriter& pen, const GlyphTable& glyphs,
                     const CursorMoves& moves)
    : pen_(pen),
      glyphs_(glyphs),
      moves_(moves),
      auto_margins_(caps.auto_margins),
      delayed_wrap_(caps.delayed_wrap),
      el_(caps.el),
      rmam_(caps.rmam),
      smam_(caps.smam),
      ech_(caps.ech, kScreenColumns + 1),
      bottom_right_(ChooseBottomRightWay(caps)) {
  if (bottom_right_ != BottomRightWay::kInsert) return;
  // The shortest of a blank inserted before the write, and insert mode around it.
  const std::string blank = !caps.ich1.empty() ? caps.ich1 : ExpandCap(caps.ich, 1);
  const bool mode = !caps.smir.empty() && !caps.rmir.empty();
  if (blank.empty() || (mode && caps.smir.size() + caps.rmir.size() < blank.size())) {
    insert_before_ = caps.smir;
    insert_after_ = caps.rmir;
  } else {
    insert_before_ = blank;
  }
}

void RunWriter::Advance(CursorPlace& cursor) const {
  if (shape_.Clipped() && cursor.column == shape_.columns) {
    // At a small window's last column the cursor waits to wrap or has wrapped.
    cursor.known = false;
  } else if (cursor.column < kScreenColumns) {
    ++cursor.column;
  } else if (auto_margins_ && !delayed_wrap_) {
    // The cursor wrapped at once on an 80-column terminal, but stands in column 81
    // of a wider one: only an absolute move is safe there.
    if (shape_.exact_width && cursor.row < kScreenRows) {
      cursor = CursorPlace{cursor.row + 1, 1, true};
    } else {
      cursor.known = false;
    }
  } else {
    // Past the last column, or waiting there to wrap: every move from here is
    // absolute in its column, so both read the same. On a terminal of exactly 80
    // columns the next character written goes to the next row.
    cursor.column = kScreenColumns + 1;
  }
}

int RunWriter::EraseBlanks(FrameBytes& out, View& view, const ShownRow& wanted, int row, int column,
                           int last, int hint, int final_column) const {
  ShownRow& front_row = view.front[row - 1];
  const Shown& shown = wanted[column - 1];
  // The rest of the row (the bottom-right cell too, which no write reaches plainly).
  const auto [end, changed] = RunOfLook(front_row, wanted, column, kScreenColumns);
  if (!el_.empty() && end == kScreenColumns &&
      (changed > last || static_cast<int>(el_.size()) < changed - column + 1)) {
    pen_.Change(out, view.pen, shown, std::nullopt, hint);
    out.Add(el_);
    for (int k = column; k <= kScreenColumns; ++k) front_row[k - 1] = shown;
    return kScreenColumns;
  }
  // A run of blanks: some written, the rest erased, so that the cursor stands where
  // the move to the next change (or to its last place) is cheapest, when that is
  // cheaper than writing them all.
  const int erase_changed = RunOfLook(front_row, wanted, column, last).second;
  const int count = erase_changed - column + 1;
  if (ech_.empty() || count < 2) return 0;
  int next = 0;
  for (int k = erase_changed + 1; k <= last && next == 0; ++k) {
    if (front_row[k - 1] != wanted[k - 1]) next = k;
  }
  if (next == 0) next = final_column;
  const auto move_on = [&](const CursorPlace& from) -> std::size_t {
    return next == 0 || (from.known && from.row == row && from.column == next)
               ? 0
               : moves_.Cost(from, row, next);
  };
  CursorPlace past_run{row, column, true};
  for (int i = 0; i < count; ++i) Advance(past_run);
  std::size_t best = count + move_on(past_run);
  int written = count;
  for (int blanks = 0; blanks < count; ++blanks) {
    const std::size_t cost =
        blanks + ech_.Get(count - blanks).size() + move_on(CursorPlace{row, column + blanks, true});
    if (cost < best) {
      best = cost;
      written = blanks;
    }
  }
  if (written == count) return 0;
  pen_.Change(out, view.pen, shown, std::nullopt, hint);
  for (int i = 0; i < written; ++i) AddCell(out, view.pen, view.cursor, shown, hint);
  out.Add(ech_.Get(count - written));
  for (int k = column; k <= erase_changed; ++k) front_row[k - 1] = shown;
  return erase_changed;
}

int RunWriter::WriteFrom(FrameBytes& out, View& view, const ShownRow& wanted, int row, int column,
                         int last, int hint, bool must_write, int final_column) const {
  ShownRow& front_row = view.front[row - 1];
  const Shown& shown = wanted[column - 1];
  if (pen_.ErasesTo(shown) && !must_write) {
    const int done = EraseBlanks(out, view, wanted, row, column, last, hint, final_column);
    if (done != 0) return done;
  }
  const Glyph& glyph = glyphs_.Of(shown.character);
  if (glyphs_.Repeats(glyph)) {
    // One character written once and repeated: the run up to its last changed cell.
    const int changed = RunOfLook(front_row, wanted, column, last).second;
    const int count = changed - column + 1;
    if (count >= 2) {
      const std::string& tail = glyphs_.RepeatTail(count);
      if (glyph.bytes.size() + tail.size() < count * glyph.bytes.size()) {
        AddCell(out, view.pen, view.cursor, shown, hint);
        out.Add(tail);
        for (int i = 1; i < count; ++i) Advance(view.cursor);
        for (int k = column; k <= changed; ++k) front_row[k - 1] = shown;
        return changed;
      }
    }
  }
  AddCell(out, view.pen, view.cursor, shown, hint);
  front_row[column - 1] = shown;
  return column;
}

int RunWriter::LastPlainColumn(const View& view, const ShownRow& wanted, int row) const {
  if (shape_.Clipped()) {
    // A small window's own corner is left blank.
    const int last = shape_.ShownColumns();
    return row == shape_.rows && last == shape_.columns ? last - 1 : last;
  }
  if (row != kScreenRows || bottom_right_ == BottomRightWay::kPlain) return kScreenColumns;
  const ShownRow& front_row = view.front[row - 1];
  const bool corner_changed = front_row[kScreenColumns - 1] != wanted[kScreenColumns - 1];
  return bottom_right_ == BottomRightWay::kInsert && corner_changed ? kScreenColumns - 2
                                                                    : kScreenColumns - 1;
}

void RunWriter::WriteBottomRight(FrameBytes& out, View& view, const ShownRow& wanted) const {
  ShownRow& front_row = view.front[kScreenRows - 1];
  Shown& front_corner = front_row[kScreenColumns - 1];
  const Shown& corner = wanted[kScreenColumns - 1];
  if (front_corner == corner) return;
  switch (bottom_right_) {
    case BottomRightWay::kPlain:
      return;
    case BottomRightWay::kMarginsOff:
      moves_.Append(out, view.cursor, kScreenRows, kScreenColumns);
      out.Add(rmam_);
      AddCell(out, view.pen, view.cursor, corner);
      out.Add(smam_);
      break;
    case BottomRightWay::kInsert: {
      // The corner's content goes in the column before; a cell inserted there pushes
      // it into the corner, and the cell before takes its own content.
      const Shown& before = wanted[kScreenColumns - 2];
      moves_.Append(out, view.cursor, kScreenRows, kScreenColumns - 1);
      AddCell(out, view.pen, view.cursor, corner);
      moves_.Append(out, view.cursor, kScreenRows, kScreenColumns - 1);
      out.Add(insert_before_);
      AddCell(out, view.pen, view.cursor, before);
      out.Add(insert_after_);
      front_row[kScreenColumns - 2] = before;
      break;
    }
    case BottomRightWay::kBackgroundErase:
      // Left unwritten when it holds a character; the clear left a blank there.
      if (corner.character != ' ') return;
      moves_.Append(out, view.cursor, kScreenRows, kScreenColumns);
      pen_.Change(out, view.pen, corner, std::nullopt);
      out.Add(el_);
      break;
    case BottomRightWay::kNone:
      return;
  }
  front_corner = corner;
}

}  // namespace kubo
