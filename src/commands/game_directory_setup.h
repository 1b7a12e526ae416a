// `kubolan --setup DIR`: a game directory holding the shipped configuration,
// instructions and key file, copied from where the program finds them.
#ifndef KUBO_COMMANDS_GAME_DIRECTORY_SETUP_H_
#define KUBO_COMMANDS_GAME_DIRECTORY_SETUP_H_

#include <optional>
#include <string>

#include "commands/command_output.h"

namespace kubo {

// The directory of the shipped files for the program at `program_path` (an absolute
// path without links): <prefix>/share/games/kubolandia for a program installed as
// <prefix>/games/kubolan, the checkout's data/ for a program in a build tree (the
// tree's CMakeCache.txt names the checkout), nothing when neither holds the files.
std::optional<std::string> FindShippedFiles(const std::string& program_path);

// The path of the running program, from /proc/self/exe.
std::string OwnProgramPath();

// Makes `directory` and its missing parents (see MakeDirectories) and copies each
// shipped file that is not there yet into it; prints what it made and kept, and the
// command that starts the game there, or the first directory it could not make.
CommandOutput SetUpGameDirectory(const std::string& program_path, const std::string& directory,
                                 bool utf8);

}  // namespace kubo

#endif  // KUBO_COMMANDS_GAME_DIRECTORY_SETUP_H_
