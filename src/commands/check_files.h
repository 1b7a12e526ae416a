// `kubolan --check-files [DIR]`: an operator's look at every file of a game directory,
// each read with the game's own reader (never through a link where the game refuses
// one), so that what it calls sound the game loads; a pending intent file (a finished
// game's, a save's or a resume's) is read and checked as the next game to take the
// lock finishes it, and one that game would move aside is damaged. It also lists what
// a killed game can leave behind: temporary files, done and moved-aside intents, and
// every file ending in ".SAV" that no index entry names. It writes nothing: it makes
// no lock file and removes no leftover;
// where the lock file exists, the lock is held while the files are read, so that no
// game changes one meanwhile.
#ifndef KUBO_COMMANDS_CHECK_FILES_H_
#define KUBO_COMMANDS_CHECK_FILES_H_

#include <functional>
#include <string>
#include <string_view>

#include "commands/check_listing.h"
#include "commands/command_output.h"
#include "core/clock.h"
#include "files/file_system.h"

namespace kubo {

// What the check says while it runs: one line for standard error, said at once.
using SayNow = std::function<void(std::string_view line)>;

// The line said once when the wait for another game's lock has lasted a second.
inline constexpr std::string_view kCheckWaitLine =
    "kubolan: waiting for another game to finish with the files...\n";

// Checks the game files of `directory` through `file_system`, waiting for a lock
// another game holds on `clock` (after a second of it, `say` is given kCheckWaitLine),
// and prints one line per file (CheckListing) with its summary. A directory that
// cannot be listed, or a lock that cannot be held, is one line on standard error and
// kFilesNotChecked, with nothing checked.
CommandOutput CheckGameFiles(const std::string& directory, FileSystem& file_system, Clock& clock,
                             bool utf8, const SayNow& say);

}  // namespace kubo

#endif  // KUBO_COMMANDS_CHECK_FILES_H_
