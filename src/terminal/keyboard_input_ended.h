// The failure of a wait for a key when the keyboard input has ended (standard input
// at the end of a pipe or a file, or closed): no key can come any more. It is a
// failure of the game like any other (57); the flow first keeps the game in play, as
// a hang-up would, and records what came of it as the failure's outcome.
#ifndef KUBO_TERMINAL_KEYBOARD_INPUT_ENDED_H_
#define KUBO_TERMINAL_KEYBOARD_INPUT_ENDED_H_

#include "core/game_error.h"

namespace kubo {

class KeyboardInputEnded : public GameError {
 public:
  KeyboardInputEnded() : GameError(ErrorValue::kDeviceIoError, "the end of the keyboard input") {}
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_KEYBOARD_INPUT_ENDED_H_
