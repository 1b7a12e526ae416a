// Saved games and their index: a quit game kept for the player's next sign-in.
#ifndef KUBO_FILES_SAVED_GAMES_H_
#define KUBO_FILES_SAVED_GAMES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_source.h"
#include "core/random_source.h"
#include "files/file_layer.h"
#include "files/game_file_names.h"
#include "files/text_reader.h"
#include "rules/game_state.h"

namespace kubo {

// One line of the save index.
struct SaveIndexEntry {
  std::string name;  // empty once the entry is taken
  std::string file;
  std::string date;  // yymmdd
};

// Reads the entries of the save index's text, each a name, a file and a date, until
// the end of the file (a last entry cut short fails with 62).
std::vector<SaveIndexEntry> ReadSaveIndex(TextReader& reader);

// Writes the category boxes and QUINZOR counters of `game` into a new save file,
// named from `player` and a number drawn from `random`, and adds it to the index with
// the date `today`, all under the directory's lock. Returns the save file's name.
std::string SaveGame(FileLayer& files, std::string_view player, const GameState& game,
                     RandomSource& random, const Date& today);

// The first look for a saved game of `player`, without the lock: the file of the
// player's first index entry whose file exists; nothing when there is none.
std::optional<std::string> FindSavedGame(FileLayer& files, std::string_view player);

// Under the directory's lock: reads the index again and, when an entry of `player`
// still names `file`, loads the file into `game`, rewrites the index without it and
// deletes the file. False, with nothing loaded, when the entry is gone meanwhile.
bool TakeSavedGame(FileLayer& files, std::string_view player, const std::string& file,
                   GameState& game);

// The stem of the player's save files: the first five characters of PlayerName, each
// that is not a letter A-Z or a digit replaced by "@".
std::string SaveFileStem(std::string_view player_name);

// Whether a name read from the index is a save file name of the form the program
// writes (stem, three digits, ".SAV"): anything else is never opened or deleted.
bool IsSaveFileName(std::string_view name);

}  // namespace kubo

#endif  // KUBO_FILES_SAVED_GAMES_H_
