// The one-shot commands of the command line: help, version, a usage error, --scores,
// --check-upload, --setup and --check-files, which need no terminal, and
// --check-terminal, which runs on the terminal main.cpp opened.
#ifndef KUBO_COMMANDS_RUN_COMMAND_H_
#define KUBO_COMMANDS_RUN_COMMAND_H_

#include "commands/command_line.h"
#include "terminal/console.h"
#include "terminal/real_terminal.h"

namespace kubo {

// Whether `command` is a command that needs no terminal (every action but playing and
// the terminal check).
bool RunsWithoutTerminal(const CommandLine& command);

// Runs a command that needs no terminal and returns its exit status.
int RunCommand(const CommandLine& command);

// Runs the terminal check on the terminal (opened with SmallWindow::kWhatFits) and
// returns its exit status.
int RunTerminalCheck(Console& console, RealTerminal& terminal);

}  // namespace kubo

#endif  // KUBO_COMMANDS_RUN_COMMAND_H_
