// The terminal model: the entry's capabilities as a table of byte strings and what
// each does, and the cells they act on.
#include "support/terminal_model.h"

#include <algorithm>
#include <cstdio>

#include "terminal/bottom_right_cell.h"
#include "terminal/cp437.h"

namespace kubo::testing {
namespace {

// PC colours 0-7 as the ANSI colours the terminal numbers them by.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The bytes as C escapes, for a fault's report.
std::string Printable(std::string_view bytes) {
  std::string out;
  // Only the first 24 bytes are shown, so a fault early in a long stream still gives a short
  // message.
  for (const char c : bytes.substr(0, 24)) {
    // Where char is signed, a byte from 128 up would be negative, and %02x would print it with
    // leading ff digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
  return out;
}

// The parameters of a capability that is one "ESC [ params m", if it is one.
std::optional<std::string> AttributeParameters(const std::string& sequence) {
  // The shortest sequence that passes is "ESC [ m", three bytes with no parameters.
  if (sequence.size() < 3 || sequence.compare(0, 2, "\x1b[") != 0 || sequence.back() != 'm') {
    return std::nullopt;
  }
  // The three bytes taken off are ESC, "[" and the final "m": "ESC [ 1;31m" gives "1;31".
  std::string parameters = sequence.substr(2, sequence.size() - 3);
  if (parameters.find_first_not_of("0123456789;") != std::string::npos) return std::nullopt;
  // An empty list means 0 in this sequence, so "ESC [ m" is kept as "0" and is also found inside a
  // joined "0;1".
  return parameters.empty() ? "0" : parameters;
}

// Decodes one UTF-8 character at `at`; 0 for a malformed one.
char32_t DecodeUtf8(std::string_view bytes, std::size_t& at) {
  // The caller must pass an `at` inside `bytes`. It moves past the character only on success, so
  // after a 0 it still points at the bad lead byte.
  const auto lead = static_cast<unsigned char>(bytes[at]);
  // The lead byte's top bits give the length: 0xE2 >> 4 is 14, so three bytes. A continuation byte
  // (0x80 to 0xBF) matches no case and gives 0.
  int length = lead < 0x80         ? 1
               : (lead >> 5) == 6  ? 2
               : (lead >> 4) == 14 ? 3
               : (lead >> 3) == 30 ? 4
                                   : 0;
  if (length == 0 || at + length > bytes.size()) return 0;
  // The mask drops the length bits. For E2 96 88 it leaves 2; the next two bytes add six bits
  // each, giving 0x96 and then 0x2588.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  at += length;
  return code;
}

}  // namespace

// Expands each capability for the values the model accepts and files the result in tokens_, which
// Feed searches; attribute codes also go to parameters_ for joined sequences. Order matters here,
// because Add keeps the first meaning of equal bytes.
TerminalModel::TerminalModel(const TerminfoCaps& caps, Options options)
    : caps_(caps), options_(options), margins_(caps.auto_margins) {
  has_colours_ = (!caps_.setaf.empty() || !caps_.setf.empty()) && caps_.colors >= 8;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      // Capabilities count positions from 0 and the model from 1, so the string for (0, 0) carries
      // the action (1, 1).
      Add(ExpandCap(caps_.cup, row, column), {Kind::kCup, row + 1, column + 1});
    }
    Add(ExpandCap(caps_.vpa, row), {Kind::kVpa, row + 1});
  }
  for (int column = 0; column < kScreenColumns; ++column) {
    Add(ExpandCap(caps_.hpa, column), {Kind::kHpa, column + 1});
  }
  Add(caps_.home, {Kind::kHome});
  Add(caps_.cr, {Kind::kCr});
  // A bare line feed gets its own kind because output processing may add a carriage return to it,
  // which a cud1 made of other bytes does not get.
  Add(caps_.cud1, {caps_.cud1 == "\n" ? Kind::kLineFeed : Kind::kDown, 1});
  Add(caps_.cuu1, {Kind::kUp, 1});
  Add(caps_.cuf1, {Kind::kRight, 1});
  Add(caps_.cub1, {Kind::kLeft, 1});
  // The same counts serve vertical moves, though there are fewer rows than columns; Apply reports
  // a count that leaves the screen.
  for (int count = 1; count <= kScreenColumns; ++count) {
    Add(ExpandCap(caps_.cud, count), {Kind::kDown, count});
    Add(ExpandCap(caps_.cuu, count), {Kind::kUp, count});
    Add(ExpandCap(caps_.cuf, count), {Kind::kRight, count});
    Add(ExpandCap(caps_.cub, count), {Kind::kLeft, count});
    Add(ExpandCap(caps_.ech, count), {Kind::kEraseCharacters, count});
    Add(ExpandCap(caps_.ich, count), {Kind::kInsertBlanks, count});
  }
  // rep is a character and then a tail that repeats it, in the entries that have it.
  if (!caps_.rep.empty()) {
    // The count includes the character already printed, so 2 is the first that repeats anything.
    // The 'x' only stands in for that character: it is cut off and the tail alone becomes the
    // token.
    for (int count = 2; count <= kScreenColumns; ++count) {
      const std::string full = ExpandCap(caps_.rep, 'x', count);
      if (full.size() > 1 && full[0] == 'x') Add(full.substr(1), {Kind::kRepeat, count});
    }
  }
  Add(caps_.ich1, {Kind::kInsertBlanks, 1});
  Add(caps_.nel, {Kind::kNewLine});
  Add(caps_.clear, {Kind::kClear});
  Add(caps_.el, {Kind::kEraseLine});
  Add(caps_.smir, {Kind::kInsertOn});
  Add(caps_.rmir, {Kind::kInsertOff});
  Add(caps_.smam, {Kind::kMarginsOn});
  Add(caps_.rmam, {Kind::kMarginsOff});
  Add(caps_.smacs, {Kind::kAlternateOn});
  Add(caps_.rmacs, {Kind::kAlternateOff});
  // In some entries sgr0 also carries the bytes of rmacs. Read as a plain reset, it would leave
  // alternate_ on and the next text would be looked up as glyphs.
  const bool sgr0_ends_alternate =
      !caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos;
  Add(caps_.sgr0, {sgr0_ends_alternate ? Kind::kResetAndAlternateOff : Kind::kReset});
  AddParameters(caps_.sgr0, {Kind::kReset});
  // These change no cell or attribute, but they must be known, or Feed would report them as
  // sequences the entry does not have.
  for (const std::string* nothing :
       {&caps_.enacs, &caps_.civis, &caps_.cnorm, &caps_.smkx, &caps_.rmkx}) {
    Add(*nothing, {Kind::kNothing});
  }
  const std::pair<const std::string*, Kind> attributes[] = {{&caps_.bold, Kind::kBold},
                                                            {&caps_.blink, Kind::kBlink}};
  for (const auto& [capability, kind] : attributes) {
    Add(*capability, {kind});
    AddParameters(*capability, {kind});
  }
  for (int colour = 0; colour < 16; ++colour) {
    // Below 16 colours the bright foregrounds get no code of their own; Differences then expects
    // bold in their place, if the entry has it.
    if (colour >= 8 && caps_.colors < 16) break;
    if (!caps_.setaf.empty()) {
      const std::string code = ExpandCap(caps_.setaf, colour);
      Add(code, {Kind::kForeground, colour});
      AddParameters(code, {Kind::kForeground, colour});
    } else if (!caps_.setf.empty()) {
      // setf takes PC numbers, while the cells hold ANSI ones. Colour 9 becomes kPcToAnsi[1] + 8,
      // which is 12.
      const int ansi = kPcToAnsi[colour & 7] + (colour & 8);
      const std::string code = ExpandCap(caps_.setf, colour);
      Add(code, {Kind::kForeground, ansi});
      AddParameters(code, {Kind::kForeground, ansi});
    }
  }
  for (int colour = 0; colour < 8; ++colour) {
    if (!caps_.setab.empty()) {
      const std::string code = ExpandCap(caps_.setab, colour);
      Add(code, {Kind::kBackground, colour});
      AddParameters(code, {Kind::kBackground, colour});
    } else if (!caps_.setb.empty()) {
      const std::string code = ExpandCap(caps_.setb, colour);
      Add(code, {Kind::kBackground, kPcToAnsi[colour]});
      AddParameters(code, {Kind::kBackground, kPcToAnsi[colour]});
    }
  }
  // With the other profile these questions are not registered by this step, so sending one is a
  // fault unless the entry itself has those bytes.
  if (options_.profile == Profile::kXtermJs) {
    Add("\x1b[>0q", {Kind::kAskVersion});
    Add("\x1b[c", {Kind::kAskAttributes});
  }
  // acsc is a list of pairs: the standard name of a glyph, then the byte the terminal uses for it.
  // Only the block '0' and the bullet '~' are kept, so another alternate character is a fault in
  // Feed.
  for (std::size_t i = 0; i + 1 < caps_.acsc.size(); i += 2) {
    if (caps_.acsc[i] == '0') alternate_glyphs_[caps_.acsc[i + 1]] = kFullBlock;
    if (caps_.acsc[i] == '~') alternate_glyphs_[caps_.acsc[i + 1]] = kSmallSquare;
  }
}

void TerminalModel::Add(const std::string& bytes, Action action) {
  if (bytes.empty()) return;
  // The first meaning stays: cud1 and ind may be the same line feed.
  tokens_.emplace(bytes, action);
  // Feed starts its search at this length, so it must cover the longest token added.
  longest_token_ = std::max(longest_token_, bytes.size());
}

void TerminalModel::AddParameters(const std::string& sequence, Action action) {
  // An attribute capability may carry other bytes around its sequence (sgr0's
  // character set): only the sequence's parameters count here.
  const std::size_t start = sequence.find("\x1b[");
  if (start == std::string::npos) return;
  // The sequence ends at the first "m" after its start; in "ESC [ m" followed by a shift-in byte,
  // that byte is left out.
  std::size_t end = sequence.find('m', start);
  if (end == std::string::npos) return;
  const std::optional<std::string> parameters =
      AttributeParameters(sequence.substr(start, end - start + 1));
  // Unlike tokens_, one parameter string can gather several actions, and ApplyParameters runs them
  // in the order they were added.
  if (parameters) parameters_[*parameters].push_back(action);
}

// The pen and the cursor change along with the cells, so output that counts on default attributes
// or on starting at row 1, column 1 shows up in Differences.
void TerminalModel::Garble() {
  for (auto& row : cells_) row.fill(ModelCell{'Z', 5, 3, true, true});
  pen_ = ModelCell{'Z', 2, 6, true, false};
  row_ = 13;
  column_ = 41;
  alternate_ = false;
}

void TerminalModel::Blank(ModelCell& cell) const {
  // Without bce an erase leaves the terminal's own default colours.
  cell = ModelCell{' ', -1, caps_.background_erase ? pen_.background : -1, false, false};
}

// Writes one cp437 character with the pen's attributes at the cursor and moves on. A step that
// would scroll the screen is returned as a fault, since the model has no scrolling.
std::string TerminalModel::Print(uint8_t character) {
  // The wrap put off by an earlier character happens now: after a write in row 5, column 80, this
  // one lands in row 6, column 1.
  if (wrap_pending_) {
    if (row_ == kScreenRows) return "a write past the bottom-right cell scrolled";
    ++row_;
    column_ = 1;
    wrap_pending_ = false;
  }
  auto& row = cells_[row_ - 1];
  // Insert mode shifts the rest of the row right by one and the last cell drops out. The ranges
  // overlap, so the copy has to run from the end.
  if (insert_) std::move_backward(row.begin() + column_ - 1, row.end() - 1, row.end());
  ModelCell& cell = row[column_ - 1];
  cell = pen_;
  cell.character = character;
  last_printed_ = character;
  // Feed sets this again after Print for a character of several bytes, so the flag must be cleared
  // here and not later.
  last_printed_wide_ = false;
  // With margins off, a write in the last column leaves the cursor there and the next character
  // overwrites the same cell.
  if (column_ < kScreenColumns) {
    ++column_;
  } else if (margins_) {
    // With delayed wrap the cursor stays on the last column and only the flag remembers the wrap,
    // so the bottom-right cell can be written without a scroll. Without it the cursor moves on at
    // once.
    if (caps_.delayed_wrap) {
      wrap_pending_ = true;
    } else {
      if (row_ == kScreenRows) return "a write in the bottom-right cell scrolled";
      ++row_;
      column_ = 1;
    }
  }
  return "";
}

// Splits a joined list into the parameters of known capabilities. With "0", "1" and "38;5;4"
// known, "0;1;38;5;4" is read from offsets 0, 2 and 4.
std::string TerminalModel::ApplyParameters(std::string_view parameters) {
  std::size_t at = 0;
  while (at < parameters.size()) {
    // The longest parameters of one capability that stand here.
    std::size_t best = 0;
    const std::vector<Action>* actions = nullptr;
    for (const auto& [known, meaning] : parameters_) {
      // A match must end at a semicolon or at the end of the list; otherwise "3" would match the
      // start of "38;5;4". Taking the longest keeps a colour code of several numbers whole.
      if (known.size() > best && parameters.compare(at, known.size(), known) == 0 &&
          (at + known.size() == parameters.size() || parameters[at + known.size()] == ';')) {
        best = known.size();
        actions = &meaning;
      }
    }
    if (actions == nullptr) {
      return "attribute parameters no capability has: " + std::string(parameters.substr(at));
    }
    // The result can be dropped: parameters_ holds only resets, bold, blink and colours, and none
    // of these returns a fault.
    for (const Action& action : *actions) Apply(action);
    // The extra 1 steps over the semicolon; after the last match it puts `at` beyond the end,
    // which stops the loop.
    at += best + 1;
  }
  return "";
}

// Carries out one action and returns "" or the fault. The order of Kind matters: at the end, the
// kinds up to kNewLine count as cursor moves and end a waiting wrap, so a new move must be
// declared before kNewLine.
std::string TerminalModel::Apply(const Action& action) {
  // kCr and kNewLine are not among these: both go to column 1 wherever the cursor waits.
  const bool relative = action.kind == Kind::kLineFeed || action.kind == Kind::kDown ||
                        action.kind == Kind::kUp || action.kind == Kind::kRight ||
                        action.kind == Kind::kLeft;
  const bool erase = action.kind == Kind::kEraseLine || action.kind == Kind::kEraseCharacters ||
                     action.kind == Kind::kInsertBlanks;
  // Terminals disagree on these from the place where a wrap waits.
  if (wrap_pending_ && (relative || erase)) {
    return "a relative move or an erase from beyond the last column";
  }
  // A repeat has to follow its character directly, so any other action forgets the character.
  if (action.kind != Kind::kRepeat) last_printed_ = -1;
  auto& row = cells_[row_ - 1];
  switch (action.kind) {
    case Kind::kCup:
      // No range check is needed for absolute moves, because only strings for positions on the
      // screen were registered.
      row_ = action.first;
      column_ = action.second;
      break;
    case Kind::kHpa:
      column_ = action.first;
      break;
    case Kind::kVpa:
      row_ = action.first;
      break;
    case Kind::kHome:
      row_ = 1;
      column_ = 1;
      break;
    case Kind::kCr:
      column_ = 1;
      break;
    case Kind::kLineFeed:
      // A real terminal would scroll here and shift the rows, so the model reports it instead of
      // guessing at the cells.
      if (row_ == kScreenRows) return "a line feed on the last row scrolled";
      ++row_;
      if (options_.adds_carriage_returns) column_ = 1;
      break;
    case Kind::kDown:
      // Terminals commonly stop such a move at the edge. Here it is a fault, since it means the
      // sender's idea of the cursor is wrong.
      if (row_ + action.first > kScreenRows) return "a move down past the last row";
      row_ += action.first;
      break;
    case Kind::kUp:
      if (row_ - action.first < 1) return "a move up past the first row";
      row_ -= action.first;
      break;
    case Kind::kRight:
      if (column_ + action.first > kScreenColumns) return "a move right past the last column";
      column_ += action.first;
      break;
    case Kind::kLeft:
      if (column_ - action.first < 1) return "a move left past the first column";
      column_ -= action.first;
      break;
    case Kind::kNewLine:
      if (row_ == kScreenRows) return "a new line on the last row scrolled";
      ++row_;
      column_ = 1;
      break;
    case Kind::kClear:
      for (auto& each : cells_) {
        for (ModelCell& cell : each) Blank(cell);
      }
      row_ = 1;
      column_ = 1;
      break;
    case Kind::kEraseLine:
      // The erase includes the cursor's own cell and leaves the cursor where it is.
      for (int column = column_; column <= kScreenColumns; ++column) Blank(row[column - 1]);
      break;
    case Kind::kEraseCharacters:
      // The count is cut at the last column: 10 from column 78 blanks columns 78, 79 and 80.
      for (int column = column_; column < column_ + action.first && column <= kScreenColumns;
           ++column) {
        Blank(row[column - 1]);
      }
      break;
    case Kind::kRepeat: {
      if (last_printed_ < 0) return "a repeat that does not follow a character";
      // last_printed_wide_ tells how the character arrived, not what it is; a character sent as
      // one byte can be repeated in either profile.
      if (last_printed_wide_ && options_.profile != Profile::kXtermJs) {
        return "a repeat of a character of several bytes, which this terminal does not repeat";
      }
      const auto character = static_cast<uint8_t>(last_printed_);
      // The loop starts at 1 because the first copy is already on the screen: a count of 5 prints
      // four more. Print may wrap or reach the bottom, so its fault is passed on.
      for (int i = 1; i < action.first; ++i) {
        if (std::string fault = Print(character); !fault.empty()) return fault;
      }
      break;
    }
    case Kind::kInsertBlanks:
      // Each round moves the rest of the row right by one and blanks the cursor's cell, so a count
      // of 3 loses the row's last three cells. The cursor does not move.
      for (int i = 0; i < action.first; ++i) {
        std::move_backward(row.begin() + column_ - 1, row.end() - 1, row.end());
        Blank(row[column_ - 1]);
      }
      break;
    case Kind::kInsertOn:
      insert_ = true;
      break;
    case Kind::kInsertOff:
      insert_ = false;
      break;
    case Kind::kMarginsOn:
      // Turning margins on goes back to what the entry says, so a terminal without automatic
      // margins does not gain them.
      margins_ = caps_.auto_margins;
      break;
    case Kind::kMarginsOff:
      margins_ = false;
      break;
    case Kind::kAlternateOn:
      alternate_ = true;
      break;
    case Kind::kAlternateOff:
      alternate_ = false;
      break;
    case Kind::kResetAndAlternateOff:
      alternate_ = false;
      [[fallthrough]];
    case Kind::kReset:
      pen_ = ModelCell{};
      break;
    case Kind::kBold:
      pen_.bold = true;
      break;
    case Kind::kBlink:
      pen_.blink = true;
      break;
    case Kind::kForeground:
      pen_.foreground = action.first;
      break;
    case Kind::kBackground:
      pen_.background = action.first;
      break;
    case Kind::kNothing:
      break;
    case Kind::kAskVersion:
      // Answers collect in answers_ until TakeAnswers is called; the cells and the cursor are not
      // touched.
      answers_ += "\x1bP>|xterm.js(6.0.0)\x1b\\";
      break;
    case Kind::kAskAttributes:
      answers_ += "\x1b[?1;2c";
      break;
  }
  // Every move ends a wait to wrap; so far only absolute ones come here with one.
  if (action.kind != Kind::kRepeat && action.kind <= Kind::kNewLine) wrap_pending_ = false;
  return "";
}

// Control bytes are looked up as capabilities, other bytes are printed as UTF-8, alternate glyphs
// or ASCII. Cells, pen and cursor last from call to call, but an unfinished sequence or character
// does not, so each must come whole in one call.
std::string TerminalModel::Feed(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    std::string fault;
    if (byte < 32 || byte == 127) {
      // The longest capability that stands here.
      std::size_t length = std::min(longest_token_, bytes.size() - at);
      auto found = tokens_.end();
      // One token can begin another, such as an rmacs of "ESC ( B" and an sgr0 of "ESC ( B ESC [
      // m". Trying the longest first keeps the second from being cut short.
      for (; length > 0; --length) {
        found = tokens_.find(bytes.substr(at, length));
        if (found != tokens_.end()) break;
      }
      if (found != tokens_.end()) {
        fault = Apply(found->second);
        at += length;
      } else if (bytes.compare(at, 2, "\x1b[") == 0) {
        // Attribute sequences joined into one.
        const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
        // Either the bytes end before the sequence does, or it ends in something other than "m"
        // and so is no attribute sequence.
        if (end == std::string_view::npos || bytes[end] != 'm') {
          return "a sequence the entry does not have: " + Printable(bytes.substr(at));
        }
        last_printed_ = -1;
        // For "ESC [ 1;31m" at offset 0, `end` is 6 and the four bytes from offset 2 are the
        // parameters.
        fault = ApplyParameters(bytes.substr(at + 2, end - at - 2));
        at = end + 1;
      } else {
        return "a sequence the entry does not have: " + Printable(bytes.substr(at));
      }
    } else if (options_.utf8) {
      // DecodeUtf8 moves `at`, so the start is kept to measure the character's length and to show
      // its bytes in a fault.
      const std::size_t start = at;
      const char32_t code = DecodeUtf8(bytes, at);
      const std::optional<uint8_t> character = code == 0 ? std::nullopt : UnicodeToCp437(code);
      if (!character) return "a character the code page lacks: " + Printable(bytes.substr(start));
      fault = Print(*character);
      // This must come after Print, which clears the flag.
      last_printed_wide_ = at - start > 1;
    } else if (alternate_) {
      const auto glyph = alternate_glyphs_.find(static_cast<char>(byte));
      if (glyph == alternate_glyphs_.end()) {
        return "a character of the alternate set that is neither block nor square: " +
               Printable(bytes.substr(at));
      }
      fault = Print(glyph->second);
      ++at;
    } else if (byte >= 128) {
      return "a byte above 127 outside UTF-8: " + Printable(bytes.substr(at));
    } else {
      fault = Print(byte);
      ++at;
    }
    // `at` has already moved past the item that failed, so the number is the offset just after it,
    // counted within this call's bytes.
    if (!fault.empty()) return fault + " (at byte " + std::to_string(at) + ")";
  }
  return "";
}

uint8_t TerminalModel::ExpectedCharacter(uint8_t character) const {
  if (character == 0) return ' ';
  if (options_.utf8) return character;
  if (character >= 32 && character < 127) return character;
  if (character == 255) return ' ';
  const bool alternate = !caps_.smacs.empty();
  // The block is expected only if the terminal can switch to the alternate set and acsc names it
  // there; the square below follows the same rule.
  if (character == kFullBlock) {
    return alternate && caps_.AcsCharacter('0') ? kFullBlock : static_cast<uint8_t>('#');
  }
  if (character == kSmallSquare) {
    return alternate && caps_.AcsCharacter('~') ? kSmallSquare : static_cast<uint8_t>('o');
  }
  return '?';
}

// Compares cell by cell from the top left, each in the order character, background, foreground,
// bold and blink, then the cursor, and returns at the first difference.
std::string TerminalModel::Differences(const Screen& screen, bool own_blanks) const {
  const BottomRightWay corner_way = ChooseBottomRightWay(caps_);
  const bool has_backgrounds = (!caps_.setab.empty() || !caps_.setb.empty()) && caps_.colors >= 8;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& wanted = screen.At(row, column);
      // Character 255 is not a blank here, even where it shows as a space, so its foreground, bold
      // and blink are still compared.
      const bool blank = wanted.character == ' ' || wanted.character == 0;
      const bool corner = row == kScreenRows && column == kScreenColumns;
      // With kBackgroundErase the corner can be erased but not written, so it is compared only
      // when a blank is wanted.
      if (corner && (corner_way == BottomRightWay::kNone ||
                     (corner_way == BottomRightWay::kBackgroundErase && !blank))) {
        continue;
      }
      const ModelCell& shown = cells_[row - 1][column - 1];
      const std::string where = "row " + std::to_string(row) + " column " + std::to_string(column);
      const uint8_t character = blank ? ' ' : ExpectedCharacter(wanted.character);
      if (shown.character != character) {
        return where + ": character " + std::to_string(shown.character) + ", wanted " +
               std::to_string(character);
      }
      // The wanted colour is turned into the ANSI number the model stores: PC blue 1 becomes 4.
      // The value -1 is the terminal's own background, which differs from black, 0.
      const int background = own_blanks && blank ? -1 : kPcToAnsi[wanted.colours.background & 7];
      if (has_backgrounds && shown.background != background) {
        return where + ": background " + std::to_string(shown.background) + ", wanted " +
               (background < 0 ? std::string("the terminal's own")
                               : "PC " + std::to_string(wanted.colours.background & 7));
      }
      if (blank) continue;
      const int foreground = wanted.colours.foreground & 15;
      const bool bright = (foreground & 8) != 0;
      if (has_colours_) {
        // PC bright red 12 is expected as ANSI 1 + 8 = 9 with 16 colours or more; with 8 it is 1,
        // and the brightness is checked as bold below.
        const int ansi = kPcToAnsi[foreground & 7] + (bright && caps_.colors >= 16 ? 8 : 0);
        if (shown.foreground != ansi) {
          return where + ": foreground " + std::to_string(shown.foreground) + ", wanted PC " +
                 std::to_string(foreground);
        }
      }
      const bool bold = bright && caps_.colors < 16 && !caps_.bold.empty();
      const bool blink = (wanted.colours.foreground & kBlinkBit) != 0 && !caps_.blink.empty();
      if (shown.bold != bold || shown.blink != blink) {
        return where + ": bold " + std::to_string(shown.bold) + " blink " +
               std::to_string(shown.blink) + ", wanted bold " + std::to_string(bold) + " blink " +
               std::to_string(blink);
      }
    }
  }
  const int row = screen.cursor_row();
  // The screen's cursor may stand beyond the last column, where the model's cannot, so it is
  // brought back to the last one.
  const int column = std::min(screen.cursor_column(), kScreenColumns);
  // A waiting wrap counts as a difference even in the right place, because the next character
  // would land one row lower.
  if (row_ != row || column_ != column || wrap_pending_) {
    return "cursor at row " + std::to_string(row_) + " column " + std::to_string(column_) +
           (wrap_pending_ ? " waiting to wrap" : "") + ", wanted row " + std::to_string(row) +
           " column " + std::to_string(column);
  }
  return "";
}

}  // namespace kubo::testing
