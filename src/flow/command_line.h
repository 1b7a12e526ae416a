// The command line's options, recognised before any file is opened: they print to
// standard output and need no terminal.
#ifndef KUBO_FLOW_COMMAND_LINE_H_
#define KUBO_FLOW_COMMAND_LINE_H_

#include <string>
#include <string_view>
#include <vector>

namespace kubo {

enum class CommandAction {
  kPlay,           // start the game with the remaining arguments
  kHelp,           // print HelpText, status 0
  kVersion,        // print VersionText, status 0
  kCheckTerminal,  // show the terminal check
  kBadOption,      // print BadOptionText to standard error, status 2
};

struct CommandLine {
  CommandAction action = CommandAction::kPlay;
  std::vector<std::string> arguments;  // the arguments that are not options
  std::string bad_option;              // for kBadOption
};

// Reads the arguments after the program name. The first option decides; "--" ends
// the options, so a file named like one can still be given.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage text with a line on what the game is and the options.
std::string HelpText();
// The program name and its version.
std::string VersionText();
// The complaint about an option the program does not know.
std::string BadOptionText(std::string_view option);

}  // namespace kubo

#endif  // KUBO_FLOW_COMMAND_LINE_H_
