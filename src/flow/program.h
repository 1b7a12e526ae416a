// The run of the program below main.cpp: the options that need no terminal, the
// terminal check, the flow of screens, and the one place where failures are caught.
// main.cpp builds the terminal, the clock, the random source and the date source and
// hands them in.
#ifndef KUBO_FLOW_PROGRAM_H_
#define KUBO_FLOW_PROGRAM_H_

#include <optional>

#include "console/console.h"
#include "console/date_source.h"
#include "console/game_error.h"
#include "console/random_source.h"
#include "console/real_terminal.h"
#include "flow/command_line.h"

namespace kubo {

// Runs the options that need no terminal (help, version, a usage error, --scores,
// --check-upload, --setup) and returns their exit status; nothing when the run goes
// on to the terminal.
std::optional<int> RunWithoutTerminal(const CommandLine& command);

// The end of a run that found no terminal: the usage text for a start without a
// configuration file (status 0), otherwise the reason on standard error.
int EndWithoutTerminal(const CommandLine& command, const TerminalUnavailable& error);
// The end of a run whose terminal failed as it was opened (status 1).
int EndWithoutTerminal(const GameError& error);

// The run on the terminal: --check-terminal, or the game's flow of screens. Returns
// the exit status.
int RunOnTerminal(const CommandLine& command, Console& console, const RealTerminal& terminal,
                  RandomSource& random, DateSource& dates);

}  // namespace kubo

#endif  // KUBO_FLOW_PROGRAM_H_
