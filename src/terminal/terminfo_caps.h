// The terminal capabilities the renderer and the key decoder use, read from the
// terminfo database for the terminal type (or given as strings by tests).
#ifndef KUBO_TERMINAL_TERMINFO_CAPS_H_
#define KUBO_TERMINAL_TERMINFO_CAPS_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kubo {

// A key string of the terminal and the PC scan code of the extended key it stands for.
struct KeyString {
  std::string sequence;
  uint8_t scan_code;
};

// The capability strings hold terminfo's own parameterised forms (cup, setaf...),
// without their padding; an empty string means the terminal lacks the capability.
struct TerminfoCaps {
  std::string cup;    // move the cursor to (row, column), both from 0
  std::string home;   // the cursor to the top-left cell
  std::string hpa;    // move the cursor to a column of its row
  std::string vpa;    // move the cursor to a row, keeping its column
  std::string cr;     // carriage return
  std::string cud1;   // cursor down one row
  std::string cud;    // cursor down (how many rows)
  std::string cuu1;   // cursor up one row
  std::string cuu;    // cursor up (how many rows)
  std::string cuf1;   // cursor right one column
  std::string cuf;    // cursor right (how many columns)
  std::string nel;    // newline
  std::string clear;  // clear the screen and home the cursor
  std::string sgr0;   // every attribute off
  std::string bold;
  std::string blink;
  std::string setaf;  // ANSI foreground colour
  std::string setab;  // ANSI background colour
  std::string setf;   // PC-order foreground (the 8-colour form of old terminals)
  std::string setb;   // PC-order background
  int colors = 0;
  bool auto_margins = false;      // am: writing the last column wraps
  bool delayed_wrap = false;      // xenl: the wrap waits for the next character
  bool background_erase = false;  // bce: erasing fills with the current background
  std::string rmam;               // automatic margins off
  std::string smam;               // automatic margins on
  std::string ich1;               // insert one blank at the cursor
  std::string ich;                // insert blanks at the cursor (how many)
  std::string smir;               // insert mode on
  std::string rmir;               // insert mode off
  std::string cub1;               // cursor left one column
  std::string cub;                // cursor left (how many columns)
  std::string civis;              // cursor invisible
  std::string cnorm;              // cursor normal
  std::string smkx;               // keypad transmit on
  std::string rmkx;               // keypad transmit off
  std::string smacs;              // alternate character set on
  std::string rmacs;              // alternate character set off
  std::string enacs;              // enable the alternate character set
  std::string acsc;               // pairs of VT100 line-drawing code and the terminal's character
  std::string el;                 // erase to the end of the line
  std::string ech;                // erase characters from the cursor on (how many)
  std::string rep;                // a character, then repeated (which, how many times in all)
  std::string kbs;                // the Backspace key
  std::string kent;               // the keypad Enter key
  std::vector<KeyString> keys;    // arrows, editing keys, function keys, Shift-Tab

  // The capabilities of `terminal_type` from the terminfo database, or nothing when
  // the database has no entry for it.
  static std::optional<TerminfoCaps> Load(const std::string& terminal_type);

  // The terminal character that shows the VT100 line-drawing code `vt100` (such as
  // '0' for the block) in the alternate character set, if acsc maps it.
  std::optional<char> AcsCharacter(char vt100) const;
};

// Expands a parameterised capability with its arguments (terminfo's tiparm).
std::string ExpandCap(const std::string& capability, int first = 0, int second = 0);

// A parameterised capability expanded for each of its values when that is first used:
// a frame needs few of them, and expanding all 2,000 cursor moves at start-up costs
// time before the first frame.
class ExpandedCap {
 public:
  ExpandedCap() = default;
  // For first parameters 0 to first_count - 1 and second ones 0 to second_count - 1.
  ExpandedCap(std::string capability, int first_count, int second_count = 1);

  // Whether the terminal lacks the capability.
  bool empty() const { return capability_.empty(); }
  // The capability expanded with the parameters ("" when the terminal lacks it).
  const std::string& Get(int first, int second = 0) const {
    const std::size_t index = static_cast<std::size_t>(first) * second_count_ + second;
    if (second < second_count_ && index < expanded_.size() && expanded_[index] != 0) {
      return values_[index];
    }
    return Expand(index, first, second);
  }

 private:
  const std::string& Expand(std::size_t index, int first, int second) const;

  std::string capability_;
  int second_count_ = 1;
  mutable std::vector<std::string> values_;
  mutable std::vector<char> expanded_;
  // Values beyond those counted at construction, kept as they are first asked for.
  mutable std::map<std::pair<int, int>, std::string> beyond_;
};

// The capability without its padding ("$<5>", "$<2*/>"): the delays a slow terminal
// needed after a sequence. A pseudo-terminal needs none, and a terminal that is sent
// them shows them as text. A "$<" that is not padding stays.
std::string StripPadding(const std::string& capability);

}  // namespace kubo

#endif  // KUBO_TERMINAL_TERMINFO_CAPS_H_
