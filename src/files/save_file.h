// A saved game: its save file, named from the first five characters of the player's
// name and a number ("AL@@@457.SAV"), of one line for each field of the layout
// (files/save_layout.h): the category boxes, then the game's counters. The reading and
// writing of that content, and what the game does with saved games: a quit game saved
// and entered in the save index (files/save_index.h), and taken back at the player's
// next sign-in.
#ifndef KUBO_FILES_SAVE_FILE_H_
#define KUBO_FILES_SAVE_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/date_source.h"
#include "core/random_source.h"
#include "files/file_layer.h"
#include "files/text_reader.h"
#include "files/text_writer.h"
#include "rules/game_state.h"

namespace kubo {

// Reads the content of the save file `file` into `game`, field by field as the layout
// reads each (ReadSaveItem, ValueOfSaveItem), checking it whole before `game` changes:
// a file that ends too soon fails with 62, a damaged one with 5 (6 for a number beyond
// 16 bits), all naming it; damaged are a field's value outside its range, a file
// without an open box (found once the boxes are read, before the lines after them),
// and counters whose totals the board could not show.
void ReadSaveFileContent(TextReader& reader, std::string_view file, GameState& game);

// Writes the content of the save file of `game`: each field's item on a line of its
// own, in the layout's order.
void WriteSaveFileContent(TextWriter& writer, const GameState& game);

// The stem of the save files of `player_name`: its first five characters, each that is
// not a letter A-Z or a digit replaced by "@".
std::string SaveFileStem(std::string_view player_name);

// Whether a name read from the index is a save file name of the form the program
// writes (stem, three digits, ".SAV"): anything else is never opened or deleted.
bool IsSaveFileName(std::string_view name);

// Writes the fields of `game` that a save keeps into a new save file,
// named from `player` and a number drawn from `random`, and adds it to the index with
// the date `today`, as one change of the shared files through the save's intent
// (files/save_intent.h); returns the save file's name. A save that fails before the
// index names the file is taken back and leaves no trace; one cut short (a kill, a lost
// lock) leaves its intent for the next game to take the lock to finish.
std::string SaveGame(FileLayer& files, std::string_view player, const GameState& game,
                     RandomSource& random, const Date& today);

// The first look for a saved game of `player`, without the lock: the file of the
// player's first index entry whose file exists; nothing when there is none.
std::optional<std::string> FindSavedGame(FileLayer& files, std::string_view player);

// As one change of the shared files: reads the index again and, when an entry of
// `player` still names `file`, loads and checks the file into `game`, and only then
// rewrites the index without it and deletes the file, through the resume's intent
// (files/save_intent.h); false, with nothing loaded, when the entry is gone meanwhile.
// Once the index is rewritten the game is taken: a file that cannot be deleted then is
// left for each later taking of the lock to delete.
bool TakeSavedGame(FileLayer& files, std::string_view player, const std::string& file,
                   GameState& game);

}  // namespace kubo

#endif  // KUBO_FILES_SAVE_FILE_H_
