// The command line's options, recognised before any file is opened: they print to
// standard output and need no terminal (except the terminal check).
#ifndef KUBO_COMMANDS_COMMAND_LINE_H_
#define KUBO_COMMANDS_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubo {

enum class CommandAction {
  kPlay,           // start the game with the one configuration file
  kHelp,           // print HelpText, status 0
  kVersion,        // print VersionText, status 0
  kCheckTerminal,  // show the terminal check
  kScores,         // print the high-score table of the current directory
  kCheckUpload,    // check the records of an upload file
  kSetup,          // make a game directory with the shipped files
  kCheckFiles,     // check every game file of a directory
  kUsageError,     // print UsageErrorText to standard error, status 2
};

struct CommandLine {
  CommandAction action = CommandAction::kPlay;
  std::vector<std::string> arguments;   // the arguments that are not options
  std::string value;                    // --check-upload's file, --setup's and
                                        // --check-files's directory
  std::optional<std::string> key_file;  // --key's file, for --check-upload
  std::string complaint;                // for kUsageError: what is wrong
};

// The exit status of a command line the program cannot follow.
inline constexpr int kUsageErrorStatus = 2;

// Reads the arguments after the program name. The first option that names an action
// decides; "--" ends the options, so a file named like one can still be given. An
// argument of "-" and letters only that names no option is an unknown option; a lone
// "-", or one holding a dot or a slash, is a file name.
// --check-upload and --setup take the next argument as their value, --key too;
// --check-files takes it when it is no option, and "." without it.
// Playing takes at most one argument, the other actions none besides their values.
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
