// The terminal check: a chart that shows a player whether this terminal can show the
// game (its colours, the blinking text and the two special characters), and what its
// terminfo entry says it lacks.
#ifndef KUBO_COMMANDS_CHECK_TERMINAL_H_
#define KUBO_COMMANDS_CHECK_TERMINAL_H_

#include <string>

#include "terminal/console.h"

namespace kubo {

// Draws the chart, naming the terminal type and the window size found and listing
// what the terminal lacks, waits for a key and returns the exit status 0.
int RunCheckTerminal(Console& console, const std::string& terminal_name, int rows, int columns);

}  // namespace kubo

#endif  // KUBO_COMMANDS_CHECK_TERMINAL_H_
