// What a command prints, and how one that reports on the game's files names a failure.
#ifndef KUBO_COMMANDS_COMMAND_OUTPUT_H_
#define KUBO_COMMANDS_COMMAND_OUTPUT_H_

#include <string>
#include <string_view>

#include "core/game_error.h"

namespace kubo {

// The run of a reporting option: its exit status and the texts for standard output
// and standard error.
struct CommandOutput {
  int status = 0;
  std::string out;
  std::string err;
};

// One line on a failure with `file_name`: the program name, the file, the error
// value's message and number, and the detail when it says more than the file's name
// ("kubolan: KUBOLAN.SCO: Input past end of file (error 62)"). File bytes in the
// detail are printed as PrintableText.
std::string FailureLine(std::string_view file_name, const GameError& error, bool utf8);

// Writes the texts of a command's run to standard output and standard error and
// returns its status.
int PrintOutput(const CommandOutput& output);

}  // namespace kubo

#endif  // KUBO_COMMANDS_COMMAND_OUTPUT_H_
