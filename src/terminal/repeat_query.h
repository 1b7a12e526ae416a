// Whether the terminal repeats a character of several bytes, found out without waiting:
// the program asks the terminal for its name and version (XTVERSION) and then for its
// device attributes (Primary DA), which every VT100-like terminal answers, so that the
// second answer tells that the first has come or never will. Only a terminal that names
// itself as one whose repeat takes any character gets rep for the frame's blocks; rep
// for characters of one byte stays as the entry has it.
#ifndef KUBO_TERMINAL_REPEAT_QUERY_H_
#define KUBO_TERMINAL_REPEAT_QUERY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/key_decoder.h"
#include "terminal/terminfo_caps.h"

namespace kubo {

// The question: the name and version, then the device attributes.
inline constexpr std::string_view kRepeatQuestion = "\x1b[>0q\x1b[c";

// Whether the terminal is worth asking: its keys are typed on it (the answers come
// back there; a file of keys has none), its entry has rep (KUBOLAN_NO_REP_ECH takes it
// away), and its type is xterm's or a kin's. The Linux console, vt100, tmux, screen and
// the other types are never asked: their entries have no rep, or the terminal answers
// as itself whatever it is inside (tmux and screen answer for themselves).
bool WorthAskingForRepeats(std::string_view terminal_type, const TerminfoCaps& caps,
                           bool keys_typed);

// Whether a terminal that gives this name and version (the text of its XTVERSION
// answer, such as "xterm.js(6.0.0)" or "XTerm(379)") repeats any character.
bool NamesARepeatOfAnyCharacter(std::string_view version);

// The answers to the question as they come, and the decision they lead to.
class RepeatQuery {
 public:
  // The device attributes must come this soon after the question for the answer to
  // count; a later one changes nothing.
  static constexpr int64_t kAnswerWaitMs = 100;

  explicit RepeatQuery(int64_t asked_ms) : asked_ms_(asked_ms) {}

  // Takes an answer; true when, with it, rep for every character starts.
  bool Take(const TerminalAnswer& answer);

  // Whether the terminal repeats any character, once decided.
  bool repeats_any() const { return repeats_any_; }

 private:
  int64_t asked_ms_;
  std::optional<std::string> version_;
  bool decided_ = false;
  bool repeats_any_ = false;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_REPEAT_QUERY_H_
