// The question about repeats, and the decision on its answers.
#include "terminal/repeat_query.h"

#include <array>

namespace kubo {
namespace {

// The terminals known to repeat a character of several bytes, by the name they give:
// checked by test (a block, then a repeat of it, seen on the screen and told by the
// cursor's report) for kitty 0.26.5, foot 1.13.1 and xterm.js 6.0.0 (whose page gives
// its name for it). xterm repeats only characters below 256 in its documentation (an
// xterm 379 repeated the block all the same, but from which patch on is not known),
// tmux 3.3a and screen 4.9 repeat none.
constexpr std::array<std::string_view, 3> kRepeatingTerminals = {"xterm.js", "kitty", "foot"};

}  // namespace

bool WorthAskingForRepeats(std::string_view terminal_type, const TerminfoCaps& caps,
                           bool keys_typed) {
  return keys_typed && !caps.rep.empty() && terminal_type.substr(0, 5) == "xterm";
}

bool NamesARepeatOfAnyCharacter(std::string_view version) {
  // The name comes first, followed by its version in brackets or after a blank.
  const std::string_view name = version.substr(0, version.find_first_of("( "));
  for (const std::string_view known : kRepeatingTerminals) {
    if (name == known) return true;
  }
  return false;
}

bool RepeatQuery::Take(const TerminalAnswer& answer) {
  if (decided_) return false;
  if (answer.kind == TerminalAnswer::Kind::kVersion) {
    version_ = answer.text;
    return false;
  }
  // The device attributes come last: what the terminal said of itself has come.
  decided_ = true;
  repeats_any_ = answer.at_ms - asked_ms_ <= kAnswerWaitMs && version_ &&
                 NamesARepeatOfAnyCharacter(*version_);
  return repeats_any_;
}

}  // namespace kubo
