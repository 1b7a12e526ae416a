// What a save file may hold: the cell items of the boxes, the rules by which its
// content is taken or refused as damaged, and the reading of that content from the
// file's text.
#ifndef KUBO_FILES_SAVE_FILE_CONTENT_H_
#define KUBO_FILES_SAVE_FILE_CONTENT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/text_reader.h"
#include "rules/game_state.h"

namespace kubo {

// The cell item the save file holds for a box: ".." for an open box, otherwise its
// score right-aligned in 2 (" 5", "25").
std::string CellItemOf(const std::optional<int16_t>& box);

// The box that a cell item read from the save file `file` stands for: open for the
// mark "..", otherwise the number the item begins with (NumberFromText, so " 5 ",
// "05", "7.0" and "5 x" give 5 or 7, a text that is no number 0), rounded to a whole
// number. A number too large for 16 bits fails with 6; one outside 0 to 99, or another
// text beginning with ".", cannot be a box's score and fails with 5; both name the
// file.
std::optional<int16_t> SavedCellText(std::string_view item, std::string_view file);

// A game whose category boxes are all filled could never be played on: such a save
// file is damaged and fails with 5, naming it.
void RequireOpenBox(const ScoreSheet& sheet, std::string_view file);

// Reads the content of the save file `file` into `game`: its category boxes, game by
// game, each read as SavedCellText, then the QUINZOR counters. A damaged file fails
// with 5 (6 for a box's number beyond 16 bits) and one that ends too soon with 62, all
// naming it; a file without an open box fails before its counters are read.
void ReadSaveFileContent(TextReader& reader, std::string_view file, GameState& game);

}  // namespace kubo

#endif  // KUBO_FILES_SAVE_FILE_CONTENT_H_
