// How the turn's prompts sort the keys they read.
#ifndef KUBO_TURN_TURN_KEYS_H_
#define KUBO_TURN_TURN_KEYS_H_

#include "terminal/terminal.h"

namespace kubo {

// The code of a key's first character: 0 for an extended key.
inline int FirstCode(const Key& key) {
  return key.empty() ? 0 : static_cast<unsigned char>(key[0]);
}

// Enter: the one-character text of code 13.
inline bool IsEnter(const Key& key) { return key == "\r"; }

// A key from "*" (42) to "Z" (90), the only ones the prompts answer; the others
// (blank, Escape, Backspace, every extended key) are ignored without a message.
inline bool IsCommandCharacter(const Key& key) {
  const int code = FirstCode(key);
  return code >= 42 && code <= 90;
}

}  // namespace kubo

#endif  // KUBO_TURN_TURN_KEYS_H_
