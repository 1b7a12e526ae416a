// A saved game: its save file, named from the first five characters of the player's
// name and a number ("AL@@@457.SAV"), of 41 lines of one item each: the 39 category
// boxes, game by game and row by row, then extra_quinzors and quinzor_state. The
// reading and writing of that content, and what the game does with saved games: a quit
// game saved and entered in the save index (files/save_index.h), and taken back at the
// player's next sign-in.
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

// The cell item the save file holds for a box: ".." for an open box, otherwise its
// score right-aligned in 2 (" 5", "25").
std::string CellItemOf(const std::optional<int16_t>& box);

// The box that a cell item read from the save file `file` stands for: open for the
// mark "..", otherwise the number the item begins with (NumberFromText, so " 5 ",
// "05", "7.0" and "5 x" give 5 or 7, a text that is no number 0), rounded to a whole
// number; a number too large for 16 bits fails with 6, and one outside 0 to 99, or
// another text beginning with ".", cannot be a box's score and fails with 5, both
// naming the file.
std::optional<int16_t> BoxOfSavedCell(std::string_view item, std::string_view file);

// A game whose category boxes are all filled could never be played on: such a save
// file is damaged and fails with 5, naming it.
void RequireOpenBox(const ScoreSheet& sheet, std::string_view file);

// Reads the content of the save file `file` into `game` (its category boxes, game by
// game, each read as BoxOfSavedCell, then the QUINZOR counters, each a number rounded
// to a whole one as a box's is), checking it whole before `game` changes: a file that
// ends too soon fails with 62, a damaged one with 5 (6 for a box's or a counter's
// number beyond 16 bits), all naming it; damaged are a file without an open box (found
// before its counters are read), extra_quinzors below 0, quinzor_state outside 0 to 4,
// and counters whose totals the board could not show.
void ReadSaveFileContent(TextReader& reader, std::string_view file, GameState& game);

// Writes the content of the save file of `game`: each category box's cell item on a
// line of its own, then the two QUINZOR counters.
void WriteSaveFileContent(TextWriter& writer, const GameState& game);

// The stem of the save files of `player_name`: its first five characters, each that is
// not a letter A-Z or a digit replaced by "@".
std::string SaveFileStem(std::string_view player_name);

// Whether a name read from the index is a save file name of the form the program
// writes (stem, three digits, ".SAV"): anything else is never opened or deleted.
bool IsSaveFileName(std::string_view name);

// Writes the category boxes and QUINZOR counters of `game` into a new save file,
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
