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
    : caps_(caps),
      utf8_(utf8),
      bottom_right_(ChooseBottomRightWay(caps)),
      moves_(caps),
      ech_(caps.ech, kScreenColumns + 1) {
  sgr0_ends_alternate_ = !caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos;
  has_foregrounds_ = (!caps_.setaf.empty() || !caps_.setf.empty()) && caps_.colors >= 8;
  has_backgrounds_ = (!caps_.setab.empty() || !caps_.setb.empty()) && caps_.colors >= 8;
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
  if (!caps_.rep.empty()) {
    // The tail must repeat whatever came before it: the same for any character, and
    // not holding the character itself. rep names its character as one byte, so only
    // a character of one byte is repeated (a terminal may not repeat a UTF-8 one).
    const std::string with_x = ExpandCap(caps_.rep, 'x', 3);
    const std::string with_y = ExpandCap(caps_.rep, 'y', 3);
    rep_usable_ = with_x.size() > 1 && with_x[0] == 'x' && with_y.size() > 1 && with_y[0] == 'y' &&
                  with_x.compare(1, std::string::npos, with_y, 1) == 0 &&
                  with_x.find('x', 1) == std::string::npos;
    repeat_tails_.resize(kScreenColumns + 1);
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
}

Renderer::Shown Renderer::ShownOf(const Cell& cell) const {
  // A terminal without colours shows everything in its own.
  const uint8_t background =
      has_backgrounds_ ? static_cast<uint8_t>(cell.colours.background & 7) : kDefaultBackground;
  if (cell.character == ' ' || cell.character == 0) return Shown{' ', kAnyForeground, background};
  uint8_t foreground = cell.colours.foreground & 31;
  // Without colours only the bold of a bright foreground and the blink show.
  if (!has_foregrounds_) foreground &= 8 | kBlinkBit;
  return Shown{cell.character, foreground, background};
}

bool Renderer::ErasesTo(const Shown& shown) const {
  // An erase leaves blanks in the current background only with bce; otherwise in the
  // terminal's default colours, which are what a terminal without colours shows.
  return shown.character == ' ' && (has_backgrounds_ ? caps_.background_erase : true);
}

void Renderer::AppendAttributes(std::string& out, Pen& pen, const Shown& shown,
                                std::optional<bool> alternate, int foreground_hint) const {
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
  } else if (foreground_hint >= 0 && has_backgrounds_ && pen.background != shown.background) {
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
  if (has_backgrounds_ && pen.background != shown.background) {
    sequence = MergeAttributeSequences(sequence, background_codes_[shown.background]);
    pen.background = shown.background;
  }
  out += sequence;
  if (!utf8_ && alternate) {
    if (*alternate && pen.acs != 1) {
      out += caps_.smacs;
      pen.acs = 1;
    } else if (!*alternate && pen.acs != 0) {
      out += caps_.rmacs;
      pen.acs = 0;
    }
  }
}

void Renderer::Advance(CursorPlace& cursor) const {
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

void Renderer::AppendCell(std::string& out, Pen& pen, CursorPlace& cursor, const Shown& shown,
                          int foreground_hint) const {
  const Glyph& glyph = glyphs_[shown.character];
  AppendAttributes(out, pen, shown, glyph.alternate, foreground_hint);
  out += glyph.bytes;
  Advance(cursor);
}

void Renderer::Reach(std::string& out, View& view, int row, int column, const Shown& shown,
                     int hint) const {
  const std::optional<bool> alternate = glyphs_[shown.character].alternate;
  // By a move.
  std::string best;
  CursorPlace best_cursor = view.cursor;
  Pen best_pen = view.pen;
  moves_.Append(best, best_cursor, row, column);
  std::size_t best_cost = best.size();
  {
    std::string attributes;
    Pen after = view.pen;
    AppendAttributes(attributes, after, shown, alternate, hint);
    best_cost += attributes.size();
  }
  // By a move to a cell before it on the row, from where the cells between are written
  // again as they are: from the cursor's column, or from the first column.
  const Row& front_row = view.front[row - 1];
  if (view.cursor.known) {
    for (const int start : {view.cursor.column, 1}) {
      if (start >= column || column - start > kLongestBridge) continue;
      std::string bytes;
      CursorPlace cursor = view.cursor;
      Pen pen = view.pen;
      moves_.Append(bytes, cursor, row, start);
      bool writable = true;
      for (int between = start; between < column && writable; ++between) {
        const Shown& cell = front_row[between - 1];
        // A blank the terminal erased in its own colours cannot be written again.
        writable = !(has_backgrounds_ && cell.background == kDefaultBackground);
        AppendCell(bytes, pen, cursor, cell);
      }
      if (!writable) continue;
      std::string attributes;
      Pen after = pen;
      AppendAttributes(attributes, after, shown, alternate, hint);
      if (bytes.size() + attributes.size() <= best_cost) {
        best_cost = bytes.size() + attributes.size();
        best = std::move(bytes);
        best_cursor = cursor;
        best_pen = pen;
      }
    }
  }
  out += best;
  view.cursor = best_cursor;
  view.pen = best_pen;
}

int Renderer::WriteFrom(std::string& out, View& view, const Row& wanted, int row, int column,
                        int last, int hint) const {
  Row& front_row = view.front[row - 1];
  const Shown& shown = wanted[column - 1];
  // The run of cells from `column` that look the same, up to `limit`, and its last
  // changed cell.
  const auto run_end = [&](int limit) {
    int end = column;
    int changed = column;
    while (end < limit && wanted[end] == shown) {
      ++end;
      if (front_row[end - 1] != shown) changed = end;
    }
    return std::pair{end, changed};
  };

  if (ErasesTo(shown)) {
    // The rest of the row (the bottom-right cell too, which no write reaches plainly).
    const auto [end, changed] = run_end(kScreenColumns);
    if (!caps_.el.empty() && end == kScreenColumns &&
        (changed > last || static_cast<int>(caps_.el.size()) < changed - column + 1)) {
      AppendAttributes(out, view.pen, shown, std::nullopt, hint);
      out += caps_.el;
      for (int k = column; k <= kScreenColumns; ++k) front_row[k - 1] = shown;
      return kScreenColumns;
    }
    // A run of blanks, when erasing it and moving on to the next change is cheaper
    // than writing it.
    const auto [erase_end, erase_changed] = run_end(last);
    const int count = erase_changed - column + 1;
    if (!ech_.empty() && count >= 2) {
      int next = 0;
      for (int k = erase_changed + 1; k <= last && next == 0; ++k) {
        if (front_row[k - 1] != wanted[k - 1]) next = k;
      }
      const CursorPlace at_start{row, column, true};
      CursorPlace past_run = at_start;
      for (int i = 0; i < count; ++i) Advance(past_run);
      const std::string& erase = ech_.Get(count);
      const std::size_t by_erase =
          erase.size() + (next != 0 ? moves_.Cost(at_start, row, next) : 0);
      const std::size_t by_writing =
          count + (next != 0 && next != past_run.column ? moves_.Cost(past_run, row, next) : 0);
      if (by_erase < by_writing) {
        AppendAttributes(out, view.pen, shown, std::nullopt, hint);
        out += erase;
        for (int k = column; k <= erase_changed; ++k) front_row[k - 1] = shown;
        return erase_changed;
      }
    }
  }

  const Glyph& glyph = glyphs_[shown.character];
  if (rep_usable_ && glyph.bytes.size() == 1 && !glyph.alternate) {
    // One character written once and repeated.
    const auto [end, changed] = run_end(last);
    const int count = changed - column + 1;
    if (count >= 2) {
      const std::string& tail = RepeatTail(count);
      if (glyph.bytes.size() + tail.size() < count * glyph.bytes.size()) {
        AppendCell(out, view.pen, view.cursor, shown, hint);
        out += tail;
        for (int i = 1; i < count; ++i) Advance(view.cursor);
        for (int k = column; k <= changed; ++k) front_row[k - 1] = shown;
        return changed;
      }
    }
  }

  AppendCell(out, view.pen, view.cursor, shown, hint);
  front_row[column - 1] = shown;
  return column;
}

void Renderer::RenderRow(std::string& out, View& view, const Row& wanted, int row) const {
  const Row& front_row = view.front[row - 1];
  // The bottom-right cell has ways of its own; the insert writes the cell before it
  // along with it.
  int last = kScreenColumns;
  if (row == kScreenRows && bottom_right_ != BottomRightWay::kPlain) {
    last = kScreenColumns - 1;
    const bool corner_changed = front_row[kScreenColumns - 1] != wanted[kScreenColumns - 1];
    if (bottom_right_ == BottomRightWay::kInsert && corner_changed) last = kScreenColumns - 2;
  }
  // For a blank, the foreground of the next character of the row if that changes: the
  // one the pen needs next. Found once for the blanks before each character.
  int hint_found_before = 0;
  int next_foreground = -1;
  for (int column = 1; column <= last; ++column) {
    const Shown& shown = wanted[column - 1];
    if (front_row[column - 1] == shown) continue;
    if (shown.foreground == kAnyForeground && column >= hint_found_before) {
      next_foreground = -1;
      hint_found_before = kScreenColumns + 1;
      for (int after = column + 1; after <= kScreenColumns; ++after) {
        const Shown& upcoming = wanted[after - 1];
        if (upcoming.foreground == kAnyForeground) continue;
        if (front_row[after - 1] != upcoming) next_foreground = upcoming.foreground;
        hint_found_before = after;
        break;
      }
    }
    const int hint = shown.foreground == kAnyForeground ? next_foreground : -1;
    Reach(out, view, row, column, shown, hint);
    column = WriteFrom(out, view, wanted, row, column, last, hint);
  }
  if (last < kScreenColumns) RenderBottomRight(out, view, wanted);
}

void Renderer::RenderBottomRight(std::string& out, View& view, const Row& wanted) const {
  Row& front_row = view.front[kScreenRows - 1];
  Shown& front_corner = front_row[kScreenColumns - 1];
  const Shown& corner = wanted[kScreenColumns - 1];
  if (front_corner == corner) return;
  switch (bottom_right_) {
    case BottomRightWay::kPlain:
      return;
    case BottomRightWay::kMarginsOff:
      moves_.Append(out, view.cursor, kScreenRows, kScreenColumns);
      out += caps_.rmam;
      AppendCell(out, view.pen, view.cursor, corner);
      out += caps_.smam;
      break;
    case BottomRightWay::kInsert: {
      // The corner's content goes in the column before; a cell inserted there pushes
      // it into the corner, and the cell before takes its own content.
      const Shown& before = wanted[kScreenColumns - 2];
      moves_.Append(out, view.cursor, kScreenRows, kScreenColumns - 1);
      AppendCell(out, view.pen, view.cursor, corner);
      moves_.Append(out, view.cursor, kScreenRows, kScreenColumns - 1);
      out += insert_before_;
      AppendCell(out, view.pen, view.cursor, before);
      out += insert_after_;
      front_row[kScreenColumns - 2] = before;
      break;
    }
    case BottomRightWay::kBackgroundErase:
      // Left unwritten when it holds a character; the clear left a blank there.
      if (corner.character != ' ') return;
      moves_.Append(out, view.cursor, kScreenRows, kScreenColumns);
      AppendAttributes(out, view.pen, corner, std::nullopt);
      out += caps_.el;
      break;
    case BottomRightWay::kNone:
      return;
  }
  front_corner = corner;
}

void Renderer::RenderRows(std::string& out, View& view, const std::array<Row, kScreenRows>& wanted,
                          int cursor_row, int cursor_column, int last_row) const {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row != last_row) RenderRow(out, view, wanted[row - 1], row);
  }
  if (last_row != 0) RenderRow(out, view, wanted[last_row - 1], last_row);
  moves_.Append(out, view.cursor, cursor_row, std::min(cursor_column, kScreenColumns));
}

void Renderer::RenderBest(std::string& out, View& view, const std::array<Row, kScreenRows>& wanted,
                          const Screen& back) const {
  View natural = view;
  std::string by_rows;
  RenderRows(by_rows, natural, wanted, back.cursor_row(), back.cursor_column(), 0);
  if (by_rows.empty() || back.cursor_row() == kScreenRows) {
    out += by_rows;
    view = natural;
    return;
  }
  View cursor_last = view;
  std::string cursor_row_last;
  RenderRows(cursor_row_last, cursor_last, wanted, back.cursor_row(), back.cursor_column(),
             back.cursor_row());
  if (cursor_row_last.size() < by_rows.size()) {
    out += cursor_row_last;
    view = cursor_last;
  } else {
    out += by_rows;
    view = natural;
  }
}

std::vector<Renderer::ClearChoice> Renderer::ClearChoices(
    const std::array<Row, kScreenRows>& wanted) const {
  std::array<int, kDefaultBackground + 1> blanks{};
  for (const Row& row : wanted) {
    for (const Shown& shown : row) {
      if (shown.character == ' ') ++blanks[shown.background];
    }
  }
  std::vector<uint8_t> backgrounds;
  if (!has_backgrounds_ || !caps_.background_erase) {
    backgrounds.push_back(kDefaultBackground);
  } else {
    // The two backgrounds with the most blanks.
    for (int pick = 0; pick < 2; ++pick) {
      int most = -1;
      for (int background = 0; background < kDefaultBackground; ++background) {
        if (blanks[background] == 0) continue;
        if (std::find(backgrounds.begin(), backgrounds.end(), background) != backgrounds.end()) {
          continue;
        }
        if (most < 0 || blanks[background] > blanks[most]) most = background;
      }
      if (most >= 0) backgrounds.push_back(static_cast<uint8_t>(most));
    }
    if (backgrounds.empty()) backgrounds.push_back(wanted[0][0].background);
  }
  std::vector<ClearChoice> choices;
  for (const uint8_t background : backgrounds) {
    // Every cell that differs from the clear's blanks takes a byte at least.
    const std::size_t cells = kScreenRows * kScreenColumns - blanks[background];
    choices.push_back(ClearChoice{background, ClearBytes(background).size() + cells});
  }
  return choices;
}

std::string Renderer::ClearBytes(uint8_t background) const {
  std::string out = caps_.sgr0;
  if (background != kDefaultBackground) {
    out = MergeAttributeSequences(out, background_codes_[background]);
  }
  out += caps_.clear;
  if (!utf8_) out += caps_.enacs;
  return out;
}

Renderer::View Renderer::ClearedView(uint8_t background) const {
  View view;
  for (Row& row : view.front) row.fill(Shown{' ', kAnyForeground, background});
  const int reset = caps_.sgr0.empty() ? -1 : 0;
  view.pen = Pen{-1, background == kDefaultBackground ? -1 : background, reset, reset,
                 sgr0_ends_alternate_ ? 0 : -1};
  view.cursor = CursorPlace{1, 1, true};
  return view;
}

void Renderer::TryClears(std::optional<std::string>& best, View& best_view,
                         const std::array<Row, kScreenRows>& wanted, const Screen& back,
                         const std::vector<ClearChoice>& choices) const {
  for (const ClearChoice& choice : choices) {
    if (best && choice.least_bytes >= best->size()) continue;
    View view = ClearedView(choice.background);
    std::string out = ClearBytes(choice.background);
    RenderBest(out, view, wanted, back);
    if (!best || out.size() < best->size()) {
      best = std::move(out);
      best_view = view;
    }
  }
}

const std::string& Renderer::RepeatTail(int count) const {
  static const std::string kNone;
  if (!rep_usable_) return kNone;
  std::string& tail = repeat_tails_[count];
  if (tail.empty()) tail = ExpandCap(caps_.rep, 'x', count).substr(1);
  return tail;
}

std::string Renderer::Render(const Screen& back) {
  std::array<Row, kScreenRows> wanted;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      wanted[row - 1][column - 1] = ShownOf(back.At(row, column));
    }
  }
  std::optional<std::string> best;
  View best_view;
  if (front_valid_) {
    best_view = view_;
    best.emplace();
    RenderBest(*best, best_view, wanted, back);
  }
  // The terminal's content unknown, it must be cleared; otherwise a clear is tried
  // where it could be shorter.
  TryClears(best, best_view, wanted, back, ClearChoices(wanted));
  view_ = best_view;
  front_valid_ = true;
  return std::move(*best);
}

int Renderer::LastShownRow() const {
  if (!front_valid_) return 0;
  for (int row = kScreenRows; row >= 1; --row) {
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
  out += caps_.nel.empty() ? caps_.cr + "\n" : caps_.nel;
  view_.cursor.known = false;
  return out;
}

}  // namespace kubo
