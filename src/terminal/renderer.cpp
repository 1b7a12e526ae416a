// The renderer: cell comparison, attribute changes and cursor moves as bytes.
#include "terminal/renderer.h"

#include <algorithm>
#include <cstring>

#include "terminal/cp437.h"

namespace kubo {
namespace {

// PC colours 0-7 (black, blue, green, cyan, red, magenta, brown, light grey) as
// ANSI colours, whose order puts red before blue.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The longest run of unchanged cells worth writing again to join two changes on a
// row: beyond it a cursor move is always cheaper.
constexpr int kLongestBridge = 12;

// Runs of changed cells at most this many unchanged cells apart are visited as one.
constexpr int kJoinedGap = 3;

// A frame that changes this many rows is tried with its runs visited apart as well.
constexpr int kManyChangedRows = 10;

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
  if (Clipped() && cursor.column == window_columns_) {
    // At a small window's last column the cursor waits to wrap or has wrapped.
    cursor.known = false;
  } else if (cursor.column < kScreenColumns) {
    ++cursor.column;
  } else if (caps_.auto_margins && !caps_.delayed_wrap) {
    // The cursor wrapped at once on an 80-column terminal, but stands in column 81
    // of a wider one: only an absolute move is safe there.
    if (exact_width_ && cursor.row < kScreenRows) {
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

void Renderer::AppendCell(std::string& out, Pen& pen, CursorPlace& cursor, const Shown& shown,
                          int foreground_hint) const {
  const Glyph& glyph = glyphs_[shown.character];
  AppendAttributes(out, pen, shown, glyph.alternate, foreground_hint);
  out += glyph.bytes;
  Advance(cursor);
}

bool Renderer::WrapsToNextRow(const CursorPlace& cursor, int row) const {
  return exact_width_ && caps_.auto_margins && caps_.delayed_wrap && cursor.known &&
         cursor.column > kScreenColumns && row == cursor.row + 1;
}

bool Renderer::Reach(std::string& out, View& view, int row, int column, const Shown& shown,
                     int hint) const {
  const std::optional<bool> alternate = glyphs_[shown.character].alternate;
  // By a move.
  std::string best;
  CursorPlace best_cursor = view.cursor;
  Pen best_pen = view.pen;
  bool best_wraps = false;
  moves_.Append(best, best_cursor, row, column);
  std::size_t best_cost = best.size();
  {
    std::string attributes;
    Pen after = view.pen;
    AppendAttributes(attributes, after, shown, alternate, hint);
    best_cost += attributes.size();
  }
  // By a move to a cell before it on the row, from where the cells between are written
  // again as they are: from the cursor's column, from the first column, or from the
  // first column of the next row that the next write wraps to.
  const Row& front_row = view.front[row - 1];
  const auto consider = [&](int start, bool wrap) {
    if (start > column || column - start > kLongestBridge) return;
    if (!wrap && start == column) return;
    std::string bytes;
    CursorPlace cursor = view.cursor;
    Pen pen = view.pen;
    if (wrap) {
      cursor = CursorPlace{row, 1, true};
    } else {
      moves_.Append(bytes, cursor, row, start);
    }
    for (int between = start; between < column; ++between) {
      const Shown& cell = front_row[between - 1];
      // A blank the terminal erased in its own colours cannot be written again.
      if (has_backgrounds_ && cell.background == kDefaultBackground) return;
      AppendCell(bytes, pen, cursor, cell);
    }
    std::string attributes;
    Pen after = pen;
    AppendAttributes(attributes, after, shown, alternate, hint);
    if (bytes.size() + attributes.size() <= best_cost) {
      best_cost = bytes.size() + attributes.size();
      best = std::move(bytes);
      best_cursor = cursor;
      best_pen = pen;
      best_wraps = wrap && start == column;
    }
  };
  if (view.cursor.known) {
    consider(view.cursor.column, false);
    consider(1, false);
    if (WrapsToNextRow(view.cursor, row)) consider(1, true);
  }
  out += best;
  view.cursor = best_cursor;
  view.pen = best_pen;
  return best_wraps;
}

int Renderer::WriteFrom(std::string& out, View& view, const Row& wanted, int row, int column,
                        int last, int hint, bool must_write, int final_column) const {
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

  if (ErasesTo(shown) && !must_write) {
    // The rest of the row (the bottom-right cell too, which no write reaches plainly).
    const auto [end, changed] = run_end(kScreenColumns);
    if (!caps_.el.empty() && end == kScreenColumns &&
        (changed > last || static_cast<int>(caps_.el.size()) < changed - column + 1)) {
      AppendAttributes(out, view.pen, shown, std::nullopt, hint);
      out += caps_.el;
      for (int k = column; k <= kScreenColumns; ++k) front_row[k - 1] = shown;
      return kScreenColumns;
    }
    // A run of blanks: some written, the rest erased, so that the cursor stands where
    // the move to the next change (or to its last place) is cheapest, when that is
    // cheaper than writing them all.
    const auto [erase_end, erase_changed] = run_end(last);
    const int count = erase_changed - column + 1;
    if (!ech_.empty() && count >= 2) {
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
        const std::size_t cost = blanks + ech_.Get(count - blanks).size() +
                                 move_on(CursorPlace{row, column + blanks, true});
        if (cost < best) {
          best = cost;
          written = blanks;
        }
      }
      if (written < count) {
        AppendAttributes(out, view.pen, shown, std::nullopt, hint);
        for (int i = 0; i < written; ++i) AppendCell(out, view.pen, view.cursor, shown, hint);
        out += ech_.Get(count - written);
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

int Renderer::LastPlainColumn(const View& view, const Row& wanted, int row) const {
  if (Clipped()) {
    // A small window's own corner is left blank.
    const int last = ShownColumns();
    return row == window_rows_ && last == window_columns_ ? last - 1 : last;
  }
  if (row != kScreenRows || bottom_right_ == BottomRightWay::kPlain) return kScreenColumns;
  const Row& front_row = view.front[row - 1];
  const bool corner_changed = front_row[kScreenColumns - 1] != wanted[kScreenColumns - 1];
  return bottom_right_ == BottomRightWay::kInsert && corner_changed ? kScreenColumns - 2
                                                                    : kScreenColumns - 1;
}

void Renderer::RenderColumns(std::string& out, View& view, const Row& wanted, int row, int from,
                             int to, int last, int final_column) const {
  const Row& front_row = view.front[row - 1];
  // For a blank, the foreground of the next character of the row if that changes: the
  // one the pen needs next. Found once for the blanks before each character.
  int hint_found_before = 0;
  int next_foreground = -1;
  for (int column = from; column <= std::min(to, last); ++column) {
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
    const bool must_write = Reach(out, view, row, column, shown, hint);
    column = WriteFrom(out, view, wanted, row, column, last, hint, must_write, final_column);
  }
}

bool Renderer::SameRow(const Row& a, const Row& b) {
  // Shown is three bytes without padding: rows compare as memory.
  static_assert(sizeof(Shown) == 3);
  return std::memcmp(a.data(), b.data(), sizeof(Row)) == 0;
}

void Renderer::RenderRow(std::string& out, View& view, const Row& wanted, int row,
                         int final_column) const {
  if (SameRow(view.front[row - 1], wanted)) return;
  const int last = LastPlainColumn(view, wanted, row);
  RenderColumns(out, view, wanted, row, 1, last, last, final_column);
  if (!Clipped() && last < kScreenColumns) RenderBottomRight(out, view, wanted);
}

void Renderer::RenderNearestFirst(std::string& out, View& view,
                                  const std::array<Row, kScreenRows>& wanted, int cursor_row,
                                  int cursor_column, bool cursor_row_last, bool join) const {
  struct Run {
    int row;
    int first;
    int last;
  };
  std::vector<Run> runs;
  std::array<int, kScreenRows> lasts{};
  for (int row = 1; row <= kScreenRows; ++row) {
    const Row& front_row = view.front[row - 1];
    const Row& wanted_row = wanted[row - 1];
    lasts[row - 1] = LastPlainColumn(view, wanted_row, row);
    if (SameRow(front_row, wanted_row)) continue;
    for (int column = 1; column <= lasts[row - 1]; ++column) {
      if (front_row[column - 1] == wanted_row[column - 1]) continue;
      int end = column;
      while (end < lasts[row - 1] && front_row[end] != wanted_row[end]) ++end;
      // Runs a few unchanged cells apart are one: written through, as a text with
      // its blanks between words, rather than visited apart.
      if (join && !runs.empty() && runs.back().row == row &&
          column - runs.back().last <= kJoinedGap + 1) {
        runs.back().last = end;
      } else {
        runs.push_back(Run{row, column, end});
      }
      column = end;
    }
  }
  std::vector<bool> done(runs.size(), false);
  // The attribute bytes of the first cells of runs, for the pen of one round.
  std::vector<std::pair<Shown, std::size_t>> attribute_bytes;
  for (std::size_t left = runs.size(); left > 0; --left) {
    attribute_bytes.clear();
    // The run whose first changed cell the cursor reaches cheapest; a run an erase or
    // a repeat finished already is dropped. The cursor's row waits to the end if asked.
    std::size_t best = runs.size();
    std::size_t best_cost = 0;
    int best_column = 0;
    for (int pass = 0; pass < 2 && best == runs.size(); ++pass) {
      for (std::size_t i = 0; i < runs.size(); ++i) {
        if (done[i] || (cursor_row_last && pass == 0 && runs[i].row == cursor_row)) continue;
        const Row& front_row = view.front[runs[i].row - 1];
        const Row& wanted_row = wanted[runs[i].row - 1];
        int column = runs[i].first;
        while (column <= runs[i].last && front_row[column - 1] == wanted_row[column - 1]) {
          ++column;
        }
        if (column > runs[i].last) {
          done[i] = true;
          --left;
          continue;
        }
        const Shown& first = wanted_row[column - 1];
        auto known = std::find_if(attribute_bytes.begin(), attribute_bytes.end(),
                                  [&](const auto& entry) { return entry.first == first; });
        if (known == attribute_bytes.end()) {
          std::string attributes;
          Pen pen = view.pen;
          AppendAttributes(attributes, pen, first, glyphs_[first.character].alternate);
          known = attribute_bytes.insert(attribute_bytes.end(), {first, attributes.size()});
        }
        std::size_t move = moves_.Cost(view.cursor, runs[i].row, column);
        // Further along the cursor's row the cells between may be written again.
        const CursorPlace& cursor = view.cursor;
        if (cursor.known && cursor.row == runs[i].row && cursor.column < column &&
            column - cursor.column <= kLongestBridge) {
          std::size_t bridge = 0;
          for (int between = cursor.column; between < column; ++between) {
            bridge += glyphs_[front_row[between - 1].character].bytes.size();
          }
          move = std::min(move, bridge);
        }
        const std::size_t cost = move + known->second;
        if (best == runs.size() || cost < best_cost) {
          best = i;
          best_cost = cost;
          best_column = column;
        }
      }
    }
    if (best == runs.size()) break;
    done[best] = true;
    const Run& run = runs[best];
    // The last run knows where the cursor goes after it.
    const bool final =
        run.row == cursor_row && std::find(done.begin(), done.end(), false) == done.end();
    RenderColumns(out, view, wanted[run.row - 1], run.row, best_column, run.last,
                  lasts[run.row - 1], final ? cursor_column : 0);
  }
  if (!Clipped() && lasts[kScreenRows - 1] < kScreenColumns) {
    RenderBottomRight(out, view, wanted[kScreenRows - 1]);
  }
  FinalMove(out, view, cursor_row, cursor_column);
}

void Renderer::FinalMove(std::string& out, View& view, int row, int column) const {
  row = std::min(row, ShownRows());
  column = std::min(column, ShownColumns());
  std::string best;
  CursorPlace best_cursor = view.cursor;
  moves_.Append(best, best_cursor, row, column);
  Pen best_pen = view.pen;
  // The unchanged cells up to it written again, where that is shorter.
  const CursorPlace& cursor = view.cursor;
  if (cursor.known && cursor.row == row && cursor.column < column &&
      column - cursor.column <= kLongestBridge) {
    std::string bytes;
    CursorPlace after = cursor;
    Pen pen = view.pen;
    bool writable = true;
    for (int between = cursor.column; between < column && writable; ++between) {
      const Shown& cell = view.front[row - 1][between - 1];
      writable = !(has_backgrounds_ && cell.background == kDefaultBackground);
      AppendCell(bytes, pen, after, cell);
    }
    if (writable && bytes.size() < best.size()) {
      best = std::move(bytes);
      best_cursor = after;
      best_pen = pen;
    }
  }
  out += best;
  view.cursor = best_cursor;
  view.pen = best_pen;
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
  // The row rendered last knows where the cursor goes after it.
  const int final_row = last_row != 0 ? last_row : kScreenRows;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row != last_row) {
      RenderRow(out, view, wanted[row - 1], row,
                row == final_row && row == cursor_row ? cursor_column : 0);
    }
  }
  if (last_row != 0) RenderRow(out, view, wanted[last_row - 1], last_row, cursor_column);
  FinalMove(out, view, cursor_row, cursor_column);
}

void Renderer::RenderBest(std::string& out, View& view, const std::array<Row, kScreenRows>& all,
                          const Screen& back) const {
  // A small window wants nothing changed beyond it: those cells stay as they are.
  std::array<Row, kScreenRows> clipped;
  if (Clipped()) {
    clipped = all;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        if (!InWindow(row, column)) {
          clipped[row - 1][column - 1] = view.front[row - 1][column - 1];
        }
      }
    }
  }
  const std::array<Row, kScreenRows>& wanted = Clipped() ? clipped : all;
  const int row = back.cursor_row();
  const int column = back.cursor_column();
  std::optional<std::string> best;
  View best_view;
  const auto keep = [&](std::string&& bytes, const View& after) {
    if (!best || bytes.size() < best->size()) {
      best = std::move(bytes);
      best_view = after;
    }
  };
  // With one or two rows changed, the nearest run first is the same as row by row.
  // Where many are, runs close together may also be visited apart (colour by colour).
  int changed_rows = 0;
  for (int each = 0; each < kScreenRows; ++each) {
    if (!SameRow(view.front[each], wanted[each])) ++changed_rows;
  }
  for (const bool cursor_row_last : {false, true}) {
    // The cursor's row last only where it is not the last row anyway.
    if (cursor_row_last && (row == kScreenRows || best->empty())) break;
    View by_rows = view;
    std::string bytes;
    RenderRows(bytes, by_rows, wanted, row, column, cursor_row_last ? row : 0);
    keep(std::move(bytes), by_rows);
    if (changed_rows < 3) continue;
    for (const bool join : {true, false}) {
      if (!join && changed_rows < kManyChangedRows) break;
      View nearest = view;
      bytes.clear();
      RenderNearestFirst(bytes, nearest, wanted, row, column, cursor_row_last, join);
      keep(std::move(bytes), nearest);
    }
  }
  out += *best;
  view = best_view;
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

void Renderer::SetWindow(int rows, int columns) {
  if (rows == window_rows_ && columns == window_columns_) return;
  window_rows_ = std::max(rows, 1);
  window_columns_ = std::max(columns, 1);
  Invalidate();
}

bool Renderer::InWindow(int row, int column) const {
  if (row > window_rows_ || column > window_columns_) return false;
  return !(row == window_rows_ && column == window_columns_);
}

int Renderer::LastShownRow() const {
  if (!front_valid_) return 0;
  for (int row = ShownRows(); row >= 1; --row) {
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
