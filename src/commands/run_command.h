// Running what the command line asks for besides the game: an option's command, which
// the option table names (commands/option_table.h), or a usage error. Every command
// but the terminal check needs no terminal; that one runs on the terminal main.cpp
// opened.
#ifndef KUBO_COMMANDS_RUN_COMMAND_H_
#define KUBO_COMMANDS_RUN_COMMAND_H_

#include "commands/command_line.h"
#include "terminal/console.h"
#include "terminal/real_terminal.h"

namespace kubo {

// Whether `command` is one that needs no terminal: a usage error, or an action that
// runs without one.
bool RunsWithoutTerminal(const CommandLine& command);

// Runs a command that needs no terminal and returns its exit status.
int RunCommand(const CommandLine& command);

// Runs an action that needs the terminal (opened with SmallWindow::kWhatFits) and
// returns its exit status; an end signal ends it with its status, a failure with a
// line on standard error and status 1.
int RunOnTerminal(const CommandLine& command, Console& console, RealTerminal& terminal);

}  // namespace kubo

#endif  // KUBO_COMMANDS_RUN_COMMAND_H_
