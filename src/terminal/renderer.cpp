// The renderer: cell comparison, attribute changes and cursor moves as bytes.
#include "terminal/renderer.h"

#include <algorithm>

#include "terminal/cp437.h"

namespace kubo {
namespace {

// PC colours 0-7 (black, blue, green, cyan, red, magenta, brown, light grey) as
// ANSI colours, whose order puts red before blue.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The longest run of unchanged cells worth writing again to join two changes on a
// row: beyond it a cursor move is always cheaper.
constexpr int kLongestBridge = 12;

// A stand-in for characters the terminal cannot show without UTF-8.
constexpr char kStandIn = '?';

// One "ESC [ params m" inside an attribute sequence and the bytes around it.
struct AttributeParts {
  std::string others;
  std::string parameters;
};

std::optional<AttributeParts> SplitAttributeSequence(const std::string& sequence) {
  const std::size_t start = sequence.find("\x1b[");
  if (start == std::string::npos || sequence.find("\x1b[", start + 2) != std::string::npos) {
    return std::nullopt;
  }
  std::size_t end = start + 2;
  while (end < sequence.size() &&
         ((sequence[end] >= '0' && sequence[end] <= '9') || sequence[end] == ';')) {
    ++end;
  }
  if (end == sequence.size() || sequence[end] != 'm') return std::nullopt;
  AttributeParts parts;
  parts.others = sequence.substr(0, start) + sequence.substr(end + 1);
  parts.parameters = sequence.substr(start + 2, end - start - 2);
  // An empty parameter list means 0 (all attributes off).
  if (parts.parameters.empty()) parts.parameters = "0";
  return parts;
}

}  // namespace

std::string MergeAttributeSequences(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  const auto a = SplitAttributeSequence(first);
  const auto b = SplitAttributeSequence(second);
  if (!a || !b) return first + second;
  return a->others + b->others + "\x1b[" + a->parameters + ";" + b->parameters + "m";
}

Renderer::Renderer(const TerminfoCaps& caps, bool utf8)
    : caps_(caps), utf8_(utf8), bottom_right_(ChooseBottomRightWay(caps)) {
  sgr0_ends_alternate_ = !caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos;
  if (bottom_right_ == BottomRightWay::kInsert) {
    // The shortest of a blank inserted before the write, and insert mode around it.
    std::string blank = !caps_.ich1.empty() ? caps_.ich1 : ExpandCap(caps_.ich, 1);
    const bool mode = !caps_.smir.empty() && !caps_.rmir.empty();
    if (blank.empty() || (mode && caps_.smir.size() + caps_.rmir.size() < blank.size())) {
      insert_before_ = caps_.smir;
      insert_after_ = caps_.rmir;
    } else {
      insert_before_ = blank;
    }
  }

  for (int byte = 0; byte < 256; ++byte) {
    Glyph& glyph = glyphs_[byte];
    if (utf8_) {
      AppendUtf8(glyph.bytes, Cp437ToUnicode(static_cast<uint8_t>(byte)));
    } else if (byte >= 32 && byte < 127) {
      glyph.bytes = std::string(1, static_cast<char>(byte));
    } else if (byte == 0 || byte == 255) {
      glyph.bytes = " ";
    } else {
      glyph.bytes = std::string(1, kStandIn);
    }
  }
  if (!utf8_) {
    // The two characters the board is made of go through the alternate set: the
    // block is VT100 '0', the small square its bullet '~'.
    const std::pair<uint8_t, std::pair<char, char>> special[] = {{kFullBlock, {'0', '#'}},
                                                                 {kSmallSquare, {'~', 'o'}}};
    for (const auto& [byte, codes] : special) {
      const std::optional<char> acs = caps_.AcsCharacter(codes.first);
      Glyph& glyph = glyphs_[byte];
      if (acs && !caps_.smacs.empty()) {
        glyph.bytes = std::string(1, *acs);
        glyph.alternate = true;
      } else {
        glyph.bytes = std::string(1, codes.second);
      }
    }
  }

  for (int colour = 0; colour < 16; ++colour) {
    const int base = colour & 7;
    const bool bright = (colour & 8) != 0;
    const bool sixteen = caps_.colors >= 16;
    // Bright foregrounds are their own colours where the terminal has sixteen;
    // otherwise the base colour made bold.
    foreground_bold_[colour] = bright && !sixteen;
    const int offset = bright && sixteen ? 8 : 0;
    if (!caps_.setaf.empty() && caps_.colors >= 8) {
      foreground_codes_[colour] = ExpandCap(caps_.setaf, kPcToAnsi[base] + offset);
    } else if (!caps_.setf.empty() && caps_.colors >= 8) {
      // setf counts colours in the PC's own order.
      foreground_codes_[colour] = ExpandCap(caps_.setf, base + offset);
    }
  }
  for (int colour = 0; colour < 8; ++colour) {
    if (!caps_.setab.empty() && caps_.colors >= 8) {
      background_codes_[colour] = ExpandCap(caps_.setab, kPcToAnsi[colour]);
    } else if (!caps_.setb.empty() && caps_.colors >= 8) {
      background_codes_[colour] = ExpandCap(caps_.setb, colour);
    }
  }

  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      moves_[row][column] = ExpandCap(caps_.cup, row, column);
    }
  }
  for (int column = 0; column < kScreenColumns; ++column) {
    column_moves_[column] = ExpandCap(caps_.hpa, column);
  }
}

Renderer::Shown Renderer::ShownOf(const Cell& cell) {
  const uint8_t background = cell.colours.background & 7;
  if (cell.character == ' ' || cell.character == 0) return Shown{' ', kAnyForeground, background};
  return Shown{cell.character, static_cast<uint8_t>(cell.colours.foreground & 31), background};
}

void Renderer::AppendAttributes(std::string& out, Pen& pen, const Shown& shown, bool alternate,
                                int foreground_hint) const {
  std::string sequence;
  if (shown.foreground != kAnyForeground) {
    const int foreground = shown.foreground & 15;
    const bool blink = (shown.foreground & kBlinkBit) != 0;
    const bool bold = foreground_bold_[foreground];
    // Only sgr0 turns bold or blink off.
    if ((!bold && pen.bold != 0) || (!blink && pen.blink != 0)) {
      sequence = caps_.sgr0;
      pen = Pen{-1, -1, 0, 0, sgr0_ends_alternate_ ? 0 : pen.acs};
    }
    if (bold && pen.bold != 1) {
      sequence = MergeAttributeSequences(sequence, caps_.bold);
      pen.bold = 1;
    }
    if (blink && pen.blink != 1) {
      sequence = MergeAttributeSequences(sequence, caps_.blink);
      pen.blink = 1;
    }
    if (pen.foreground < 0 || foreground_codes_[pen.foreground] != foreground_codes_[foreground]) {
      sequence = MergeAttributeSequences(sequence, foreground_codes_[foreground]);
    }
    pen.foreground = foreground;
  } else if (foreground_hint >= 0 && pen.background != shown.background) {
    // A blank shows no foreground, but the sequence of its background can carry the
    // one a character after it needs, if that needs no bold or blink changed.
    const int foreground = foreground_hint & 15;
    const int blink = (foreground_hint & kBlinkBit) != 0 ? 1 : 0;
    if (pen.bold == (foreground_bold_[foreground] ? 1 : 0) && pen.blink == blink &&
        (pen.foreground < 0 ||
         foreground_codes_[pen.foreground] != foreground_codes_[foreground])) {
      sequence = foreground_codes_[foreground];
      pen.foreground = foreground;
    }
  }
  if (pen.background != shown.background) {
    sequence = MergeAttributeSequences(sequence, background_codes_[shown.background]);
    pen.background = shown.background;
  }
  out += sequence;
  if (!utf8_) {
    if (alternate && pen.acs != 1) {
      out += caps_.smacs;
      pen.acs = 1;
    } else if (!alternate && pen.acs != 0) {
      out += caps_.rmacs;
      pen.acs = 0;
    }
  }
}

void Renderer::AppendMove(std::string& out, Cursor& cursor, int row, int column) const {
  if (cursor.known && cursor.row == row && cursor.column == column) return;
  const std::string* best = &moves_[row - 1][column - 1];
  std::string carriage;
  if (cursor.known && cursor.row == row && !column_moves_[column - 1].empty() &&
      column_moves_[column - 1].size() < best->size()) {
    best = &column_moves_[column - 1];
  }
  if (cursor.known && !caps_.cr.empty()) {
    // A carriage return is column 1 whatever came before; cud1 follows it only so
    // that a newline translated to CR LF lands in the same place.
    if (column == 1 && cursor.row == row) {
      carriage = caps_.cr;
    } else if (cursor.row + 1 == row && !caps_.cud1.empty()) {
      carriage = caps_.cr + caps_.cud1;
      if (column > 1) carriage += column_moves_[column - 1];
      if (column > 1 && column_moves_[column - 1].empty()) carriage.clear();
    }
    // One column to the left; not from past the last column, which may be column
    // 81 of a wider terminal.
    if (carriage.empty() && cursor.row == row && column + 1 == cursor.column &&
        cursor.column <= kScreenColumns && !caps_.cub1.empty()) {
      carriage = caps_.cub1;
    }
    if (!carriage.empty() && carriage.size() < best->size()) best = &carriage;
  }
  out += *best;
  cursor = Cursor{row, column, true};
}

void Renderer::AppendCell(std::string& out, Pen& pen, Cursor& cursor, const Shown& shown,
                          int foreground_hint) const {
  const Glyph& glyph = glyphs_[shown.character];
  AppendAttributes(out, pen, shown, glyph.alternate, foreground_hint);
  out += glyph.bytes;
  if (cursor.column < kScreenColumns) {
    ++cursor.column;
  } else if (caps_.auto_margins && !caps_.delayed_wrap) {
    // The cursor wrapped at once on an 80-column terminal, but stands in column 81
    // of a wider one: only an absolute move is safe.
    cursor.known = false;
  } else {
    // Past the last column, or waiting there to wrap: every move from here is
    // absolute in its column, so both read the same.
    cursor.column = kScreenColumns + 1;
  }
}

void Renderer::SetWindow(int rows, int columns) {
  if (rows == window_rows_ && columns == window_columns_) return;
  window_rows_ = std::max(rows, 1);
  window_columns_ = std::max(columns, 1);
  Invalidate();
}

void Renderer::RenderRow(std::string& out, const Screen& back, int row) {
  auto& front_row = front_[row - 1];
  // The bottom-right cell has ways of its own; the insert writes the cell before it
  // along with it. A small window's own corner is left blank.
  int last = ShownColumns();
  if (Clipped()) {
    if (row == window_rows_ && last == window_columns_) --last;
  } else if (row == kScreenRows && bottom_right_ != BottomRightWay::kPlain) {
    last = kScreenColumns - 1;
    const bool corner_changed =
        !front_valid_ || front_row[kScreenColumns - 1] != ShownOf(back.At(row, kScreenColumns));
    if (bottom_right_ == BottomRightWay::kInsert && corner_changed) last = kScreenColumns - 2;
  }
  // For a blank, the foreground of the next character of the row if that changes: the
  // one the pen needs next. Found once for the blanks before each character.
  int hint_found_before = 0;
  int next_foreground = -1;
  for (int column = 1; column <= last; ++column) {
    const Shown shown = ShownOf(back.At(row, column));
    if (front_valid_ && front_row[column - 1] == shown) continue;
    if (shown.foreground == kAnyForeground && column >= hint_found_before) {
      next_foreground = -1;
      hint_found_before = kScreenColumns + 1;
      for (int after = column + 1; after <= kScreenColumns; ++after) {
        const Shown upcoming = ShownOf(back.At(row, after));
        if (upcoming.foreground == kAnyForeground) continue;
        if (!front_valid_ || front_row[after - 1] != upcoming)
          next_foreground = upcoming.foreground;
        hint_found_before = after;
        break;
      }
    }
    const int hint = shown.foreground == kAnyForeground ? next_foreground : -1;

    // Reach the changed cell either by a move or by writing the unchanged cells
    // between the cursor and it again, whichever sends fewer bytes.
    std::string by_move;
    Pen move_pen = pen_;
    Cursor move_cursor = cursor_;
    AppendMove(by_move, move_cursor, row, column);
    AppendAttributes(by_move, move_pen, shown, glyphs_[shown.character].alternate, hint);

    const int gap = column - cursor_.column;
    bool bridge = false;
    std::string by_bridge;
    Pen bridge_pen = pen_;
    Cursor bridge_cursor = cursor_;
    if (cursor_.known && cursor_.row == row && gap > 0 && gap <= kLongestBridge) {
      for (int between = cursor_.column; between < column; ++between) {
        AppendCell(by_bridge, bridge_pen, bridge_cursor, front_row[between - 1]);
      }
      const std::size_t bridge_bytes = by_bridge.size();
      std::string attributes;
      Pen after = bridge_pen;
      AppendAttributes(attributes, after, shown, glyphs_[shown.character].alternate, hint);
      bridge = bridge_bytes + attributes.size() <= by_move.size();
    }
    if (bridge) {
      out += by_bridge;
      pen_ = bridge_pen;
      cursor_ = bridge_cursor;
    } else {
      AppendMove(out, cursor_, row, column);
    }
    AppendCell(out, pen_, cursor_, shown, hint);
    front_row[column - 1] = shown;
    // At a small window's last column the cursor waits to wrap or has wrapped.
    if (Clipped() && column == window_columns_) cursor_.known = false;
  }
  if (!Clipped() && last < kScreenColumns) RenderBottomRight(out, back);
}

void Renderer::RenderBottomRight(std::string& out, const Screen& back) {
  auto& front_row = front_[kScreenRows - 1];
  Shown& front_corner = front_row[kScreenColumns - 1];
  const Shown corner = ShownOf(back.At(kScreenRows, kScreenColumns));
  if (front_valid_ && front_corner == corner) return;
  switch (bottom_right_) {
    case BottomRightWay::kPlain:
      return;
    case BottomRightWay::kMarginsOff:
      AppendMove(out, cursor_, kScreenRows, kScreenColumns);
      out += caps_.rmam;
      AppendCell(out, pen_, cursor_, corner);
      out += caps_.smam;
      break;
    case BottomRightWay::kInsert: {
      // The corner's content goes in the column before; a cell inserted there pushes
      // it into the corner, and the cell before takes its own content.
      const Shown before = ShownOf(back.At(kScreenRows, kScreenColumns - 1));
      AppendMove(out, cursor_, kScreenRows, kScreenColumns - 1);
      AppendCell(out, pen_, cursor_, corner);
      AppendMove(out, cursor_, kScreenRows, kScreenColumns - 1);
      out += insert_before_;
      AppendCell(out, pen_, cursor_, before);
      out += insert_after_;
      front_row[kScreenColumns - 2] = before;
      break;
    }
    case BottomRightWay::kBackgroundErase:
      if (corner.character != ' ') {
        // Left unwritten; a cleared terminal shows a blank there.
        if (!front_valid_) front_corner = Shown{' ', kAnyForeground, 0};
        return;
      }
      AppendMove(out, cursor_, kScreenRows, kScreenColumns);
      AppendAttributes(out, pen_, corner, false);
      out += caps_.el;
      break;
    case BottomRightWay::kNone:
      if (!front_valid_) front_corner = Shown{' ', kAnyForeground, 0};
      return;
  }
  front_corner = corner;
}

std::string Renderer::Render(const Screen& back) {
  std::string out;
  if (!front_valid_) {
    // The terminal's content is unknown: clear it and paint every cell.
    out += caps_.sgr0;
    out += caps_.clear;
    const int reset = caps_.sgr0.empty() ? -1 : 0;
    pen_ = Pen{-1, -1, reset, reset, sgr0_ends_alternate_ ? 0 : -1};
    if (!utf8_) out += caps_.enacs;
    cursor_ = Cursor{1, 1, true};
    // Beyond a small window nothing is drawn, and the clear left nothing there.
    if (Clipped()) {
      for (auto& front_row : front_) front_row.fill(Shown{' ', kAnyForeground, 0});
    }
    RenderRows(out, back, 0);
    front_valid_ = true;
    return out;
  }
  // The cursor usually stands right behind the text written last; drawing its row
  // last often saves the final move. Both orders are tried and the shorter is sent.
  const auto front = front_;
  const Pen pen = pen_;
  const Cursor cursor = cursor_;
  RenderRows(out, back, 0);
  if (out.empty() || back.cursor_row() == kScreenRows) return out;
  const auto natural_front = front_;
  const Pen natural_pen = pen_;
  const Cursor natural_cursor = cursor_;
  front_ = front;
  pen_ = pen;
  cursor_ = cursor;
  std::string cursor_row_last;
  RenderRows(cursor_row_last, back, back.cursor_row());
  if (cursor_row_last.size() < out.size()) return cursor_row_last;
  front_ = natural_front;
  pen_ = natural_pen;
  cursor_ = natural_cursor;
  return out;
}

void Renderer::RenderRows(std::string& out, const Screen& back, int last_row) {
  if (last_row > ShownRows()) last_row = 0;
  for (int row = 1; row <= ShownRows(); ++row) {
    if (row != last_row) RenderRow(out, back, row);
  }
  if (last_row != 0) RenderRow(out, back, last_row);
  AppendMove(out, cursor_, std::min(back.cursor_row(), ShownRows()),
             std::min(back.cursor_column(), ShownColumns()));
}

int Renderer::LastShownRow() const {
  if (!front_valid_) return 0;
  for (int row = ShownRows(); row >= 1; --row) {
    for (const Shown& shown : front_[row - 1]) {
      if (shown.character != ' ' || shown.background != 0) return row;
    }
  }
  return 0;
}

std::string Renderer::LeaveBelow(int row) {
  std::string out;
  if (row == 0) {
    AppendMove(out, cursor_, 1, 1);
    return out;
  }
  AppendMove(out, cursor_, row, 1);
  out += caps_.nel.empty() ? caps_.cr + "\n" : caps_.nel;
  cursor_.known = false;
  return out;
}

}  // namespace kubo
