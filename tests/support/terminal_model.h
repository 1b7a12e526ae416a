// A model of an 80x25 terminal that knows only what its terminfo entry says: it
// reads a byte stream by the entry's own capability strings (expanded for every value
// they take), keeps the cells, the attributes and the cursor, and reports the first
// byte it cannot read as the entry defines it. Tests and benchmarks replay the
// renderer's output through it and compare the cells with the console's model.
#ifndef KUBO_TESTS_SUPPORT_TERMINAL_MODEL_H_
#define KUBO_TESTS_SUPPORT_TERMINAL_MODEL_H_

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/screen.h"
#include "terminal/terminfo_caps.h"

namespace kubo::testing {

class TerminalModel {
 public:
  // What the terminal does beyond its entry. kEntryOnly: it answers no question and
  // repeats only a character of one byte, as xterm's documentation says of xterm (and
  // tmux repeats none of several bytes). kXtermJs: it answers as the page's xterm.js
  // does (its name and version "xterm.js(6.0.0)", its device attributes), and its
  // repeat takes any character.
  enum class Profile { kEntryOnly, kXtermJs };

  struct Options {
    bool utf8 = true;
    // The output processing turns each line feed into a carriage return and a line
    // feed (ONLCR).
    bool adds_carriage_returns = false;
    Profile profile = Profile::kEntryOnly;
  };

  TerminalModel(const TerminfoCaps& caps, Options options);

  // Fills every cell with something no frame shows, as a terminal of unknown content.
  void Garble();

  // Reads the bytes; returns "" or what went wrong first (a sequence the entry does
  // not have, a scroll, a relative move from beyond the last column...). After a
  // fault the model is not reliable.
  std::string Feed(std::string_view bytes);

  // What the terminal answered to the questions it was sent, since the last call.
  std::string TakeAnswers() { return std::exchange(answers_, {}); }

  // "" when the cells and the cursor show `screen` as the player sees it (a blank's
  // foreground is not seen; without colours only the characters, bold and blink
  // are), or the first difference. The bottom-right cell is left out where the entry
  // offers no way to write what it holds. With `own_blanks` (the program's last frame)
  // every blank must show the terminal's own background.
  std::string Differences(const Screen& screen, bool own_blanks = false) const;

 private:
  enum class Kind {
    kCup,
    kHpa,
    kVpa,
    kHome,
    kCr,
    kLineFeed,
    kDown,
    kUp,
    kRight,
    kLeft,
    kNewLine,
    kClear,
    kEraseLine,
    kEraseCharacters,
    kRepeat,
    kInsertBlanks,
    kInsertOn,
    kInsertOff,
    kMarginsOn,
    kMarginsOff,
    kAlternateOn,
    kAlternateOff,
    kReset,
    kResetAndAlternateOff,
    kBold,
    kBlink,
    kForeground,
    kBackground,
    kNothing,
    kAskVersion,
    kAskAttributes,
  };
  struct Action {
    Kind kind;
    int first = 0;
    int second = 0;
  };
  struct ModelCell {
    uint8_t character = ' ';
    int foreground = -1;  // ANSI colour 0-15, -1 the terminal's default
    int background = -1;  // ANSI colour 0-7, -1 the terminal's default
    bool bold = false;
    bool blink = false;
  };

  void Add(const std::string& bytes, Action action);
  // Adds the parameters of an attribute capability "ESC [ params m", for sequences
  // that join several of them.
  void AddParameters(const std::string& sequence, Action action);
  std::string Apply(const Action& action);
  std::string ApplyParameters(std::string_view parameters);
  std::string Print(uint8_t character);
  void Blank(ModelCell& cell) const;
  // The character a cell of the console's model shows as on this terminal.
  uint8_t ExpectedCharacter(uint8_t character) const;

  TerminfoCaps caps_;
  Options options_;
  std::map<std::string, Action, std::less<>> tokens_;
  std::size_t longest_token_ = 0;
  std::map<std::string, std::vector<Action>, std::less<>> parameters_;
  std::map<char, uint8_t> alternate_glyphs_;  // terminal character in the set -> cp437
  bool has_colours_;
  std::array<std::array<ModelCell, kScreenColumns>, kScreenRows> cells_{};
  ModelCell pen_;
  int row_ = 1;
  int column_ = 1;
  bool wrap_pending_ = false;
  bool margins_ = true;
  bool insert_ = false;
  bool alternate_ = false;
  int last_printed_ = -1;
  bool last_printed_wide_ = false;  // the character came as several bytes
  std::string answers_;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_TERMINAL_MODEL_H_
