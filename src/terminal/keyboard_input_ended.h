// The failure of a wait for a key when the keyboard input has ended (standard input
// at the end of a pipe or a file, or closed): no key can come any more. It is a
// failure of the game like any other (57); the flow first keeps the game in play, as
// a hang-up would, and names what came of it.
#ifndef KUBO_TERMINAL_KEYBOARD_INPUT_ENDED_H_
#define KUBO_TERMINAL_KEYBOARD_INPUT_ENDED_H_

#include <string>
#include <utility>

#include "core/game_error.h"

namespace kubo {

class KeyboardInputEnded : public GameError {
 public:
  KeyboardInputEnded() : GameError(error_value::kDeviceIoError, "the end of the keyboard input") {}

  // The same failure, with the line that says what came of the game in play.
  KeyboardInputEnded WithOutcome(std::string outcome) const {
    KeyboardInputEnded ended = *this;
    ended.outcome_ = std::move(outcome);
    return ended;
  }

  // What came of the game in play ("" when there was none).
  const std::string& outcome() const { return outcome_; }

 private:
  std::string outcome_;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_KEYBOARD_INPUT_ENDED_H_
