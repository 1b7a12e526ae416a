// `kubolan --scores`: the high-score table of the game directory as plain text, for a
// pipe or a session without a terminal.
#ifndef KUBO_COMMANDS_SCORES_LISTING_H_
#define KUBO_COMMANDS_SCORES_LISTING_H_

#include "commands/command_output.h"
#include "files/file_layer.h"

namespace kubo {

// One line per entry the top-players list shows: the rank right-aligned in 2 columns,
// two blanks, the name without trailing blanks, two blanks, the score without its
// sign blank; "no scores yet" when there is none (status 0). The file is read as the
// game reads it before its list (ReadListedHighScores), so a file the game refuses is
// refused here with the game's own failure, naming the file, and status 1; a missing
// file gives one line and status 1. Only reads.
CommandOutput ListHighScores(FileLayer& files, bool utf8);

}  // namespace kubo

#endif  // KUBO_COMMANDS_SCORES_LISTING_H_
