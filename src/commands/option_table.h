// The options of the command line, one row each: how it is written, what it takes,
// its lines in the usage text, and what it runs. Adding an option is adding its row
// and its command: the parse (commands/command_line.h), the usage text and the running
// of a command (commands/run_command.h) all go by this table.
#ifndef KUBO_COMMANDS_OPTION_TABLE_H_
#define KUBO_COMMANDS_OPTION_TABLE_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "terminal/console.h"
#include "terminal/real_terminal.h"

namespace kubo {

struct CommandLine;

// What an option takes after it.
enum class Takes {
  kNothing,
  kValue,          // the next argument, whatever it looks like
  kOptionalValue,  // the next argument when there is one that is no option, else "."
};

// One option. An action runs a command (the first action given decides); a setting
// only sets a value of the command line for the action it goes with.
struct CommandOption {
  std::string_view long_form = {};
  std::string_view short_form = {};  // empty when the option has none
  Takes takes = Takes::kNothing;
  // An action's: whether it takes arguments besides its value (given ones are
  // refused) or ignores them.
  bool ignores_arguments = false;
  // A setting's: the long form of the action it goes with, and the value it sets.
  std::string_view goes_with = {};
  std::optional<std::string> CommandLine::*setting = nullptr;
  // Its lines in the usage text, and in the usage text's examples (either may be
  // empty: a setting is described with its action).
  std::string_view usage = {};
  std::string_view example = {};
  // What an action runs, returning its exit status: a command that needs no terminal,
  // or one that runs on the terminal main.cpp opened.
  int (*run)(const CommandLine& command) = nullptr;
  int (*run_on_terminal)(Console& console, RealTerminal& terminal) = nullptr;
};

// Every option, in the order of the usage text.
std::span<const CommandOption> CommandOptions();

}  // namespace kubo

#endif  // KUBO_COMMANDS_OPTION_TABLE_H_
