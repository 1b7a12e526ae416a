// Saved games and their index: a quit game kept for the player's next sign-in.
#ifndef KUBO_FILES_SAVED_GAMES_H_
#define KUBO_FILES_SAVED_GAMES_H_

#include <string>
#include <string_view>
#include <vector>

#include "flow/program_context.h"
#include "flow/step.h"

namespace kubo {

inline constexpr std::string_view kSaveIndexFile = "KUBOLAN.INX";

// One line of the save index.
struct SaveIndexEntry {
  std::string name;  // empty once the entry is taken
  std::string file;
  std::string date;  // yymmdd
};

// Writes the game's category boxes and QUINZOR counters into a new save file and adds
// it to the index. Returns the save file's name.
std::string SaveGame(ProgramContext& ctx);

// Looks for a saved game of the player; when one is found, loads it, deletes its file
// and removes it from the index. Always goes on to the full board.
Step ResumeSavedGame(ProgramContext& ctx);

// The stem of the player's save files: the first five characters of PlayerName, each
// that is not a letter A-Z or a digit replaced by "@".
std::string SaveFileStem(std::string_view player_name);

// Whether a name read from the index is a save file name of the form the program
// writes (stem, three digits, ".SAV"): anything else is never opened or deleted.
bool IsSaveFileName(std::string_view name);

}  // namespace kubo

#endif  // KUBO_FILES_SAVED_GAMES_H_
