// The command line's options, recognised before any file is opened: they print to
// standard output and need no terminal (except the terminal check). The options
// themselves are the rows of commands/option_table.h.
#ifndef KUBO_COMMANDS_COMMAND_LINE_H_
#define KUBO_COMMANDS_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/option_table.h"

namespace kubo {

struct CommandLine {
  // What the command line asks for: the game, an option's action, or nothing it can
  // follow (`complaint` says why).
  enum class Kind { kPlay, kAction, kUsageError };
  Kind kind = Kind::kPlay;
  const CommandOption* action = nullptr;  // kAction's option
  std::vector<std::string> arguments;     // the arguments that are not options
  std::string value;                      // the action's value (--check-upload's file,
                                          // --setup's and --check-files's directory)
  std::optional<std::string> key_file;    // --key's file, for --check-upload
  std::string complaint;                  // for kUsageError: what is wrong
};

// The exit status of a command line the program cannot follow.
inline constexpr int kUsageErrorStatus = 2;

// Reads the arguments after the program name by the option table. The first option
// that names an action decides; "--" ends the options, so a file named like one can
// still be given. An argument of "-" and letters only that names no option is an
// unknown option; a lone "-", or one holding a dot or a slash, is a file name. An
// option that takes a value takes the next argument; one whose value may be left out
// takes it when it is no option, and "." without it. A setting goes only with its
// action. Playing takes at most one argument; an action none besides its value, unless
// it ignores them.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage text: what the game is, how it is started, every option and examples.
std::string HelpText();
// The program name and its version.
std::string VersionText();
// The line after a usage error's complaint, pointing to the whole usage text.
inline constexpr std::string_view kTryHelpLine = "Try 'kubolan --help' for more information.";

// The complaint about a command line and the line that points to --help: short
// enough that the complaint never scrolls off an 80x25 terminal.
std::string UsageErrorText(std::string_view complaint);

}  // namespace kubo

#endif  // KUBO_COMMANDS_COMMAND_LINE_H_
