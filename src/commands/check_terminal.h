// The terminal check: a chart that shows a player whether this terminal can show the
// game (its colours, the blinking text and the two special characters), and what its
// terminfo entry says it lacks.
#ifndef KUBO_COMMANDS_CHECK_TERMINAL_H_
#define KUBO_COMMANDS_CHECK_TERMINAL_H_

#include <string>

#include "terminal/console.h"
#include "terminal/real_terminal.h"

namespace kubo {

// Draws the chart, naming the terminal type and the window size found and listing what
// the terminal lacks (a small window among them), as far as the window shows it, again
// after each change of the window's size, until a key, which it does not echo; returns
// the exit status 0 (`terminal` opened with SmallWindow::kWhatFits, `console` drawing
// on it).
int RunCheckTerminal(Console& console, RealTerminal& terminal);

}  // namespace kubo

#endif  // KUBO_COMMANDS_CHECK_TERMINAL_H_
