// What a terminal lacks to show the game as it is meant to look, in words for the
// player (the terminal check lists them).
#ifndef KUBO_TERMINAL_TERMINAL_LACKS_H_
#define KUBO_TERMINAL_TERMINAL_LACKS_H_

#include <string>
#include <vector>

#include "terminal/terminfo_caps.h"

namespace kubo {

// One line per thing the terminal lacks ("no blinking text"), none when it has
// everything: colours (sixteen of them), blinking, UTF-8 or line drawing for the block
// and the small square, a window of 80x25, a way to write the bottom-right cell.
std::vector<std::string> TerminalLacks(const TerminfoCaps& caps, bool utf8, int rows, int columns);

}  // namespace kubo

#endif  // KUBO_TERMINAL_TERMINAL_LACKS_H_
