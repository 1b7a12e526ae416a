// The high-score file of the 50 best final scores ("KUBOLAN.SCO"): created or read at
// sign-in, updated at the end of a finished game, and shown as the two-column
// top-players list.
#ifndef KUBO_FILES_HIGH_SCORES_H_
#define KUBO_FILES_HIGH_SCORES_H_

#include <string_view>

#include "flow/program_context.h"

namespace kubo {

// The first probe of the run: true when the file is present (the best scores are
// read next), false after creating it. Puts the error screen in force.
bool EnsureHighScoreFile(ProgramContext& ctx);

// Writes the file with 50 empty entries.
void CreateHighScoreFile(ProgramContext& ctx);

// Sets TopScoreText from entry 1 and PersonalBestText from the player's first entry.
void ReadBestScores(ProgramContext& ctx);

// Enters FinalScore for PlayerName when it qualifies, sorts and rewrites the file,
// writes the upload record and offers the list. Returns at once, writing nothing,
// when the same name and score stand in the file already or the score does not
// beat entry 50 of a full table.
void UpdateHighScores(ProgramContext& ctx);

// The file work of UpdateHighScores without its screens: enters the score, rewrites
// the file and writes the upload record; true when it rewrote the file.
bool RecordFinalScore(ProgramContext& ctx);

// Asks whether to view the list and shows it on yes. After "N" the question stays on
// the screen; after the list the screen is clear.
void OfferTopPlayers(ProgramContext& ctx);

// The list of the file's entries, 30 to a page, ending at an empty entry or score 0.
void ShowTopPlayers(ProgramContext& ctx);

// Whether a name read from the file is the player's: leading and trailing blanks do
// not count, since reading an item drops them.
bool SamePlayerName(std::string_view file_name, std::string_view player_name);

}  // namespace kubo

#endif  // KUBO_FILES_HIGH_SCORES_H_
