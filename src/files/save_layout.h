// The layout of a save file: its lines in order, each one field of the saved game,
// with how the line is written and read, the values the game takes from it and what
// it is called. Whatever reads or writes a save file goes by this table: the file's
// reader and writer (files/save_file.h), and through them a save, a resume's check and
// the save's intent; the check of a game directory (--check-files); the fuzz target's
// own save file and seeds. A field the save keeps is one more row here and one more
// member of the game.
#ifndef KUBO_FILES_SAVE_LAYOUT_H_
#define KUBO_FILES_SAVE_LAYOUT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "files/text_reader.h"
#include "files/text_writer.h"
#include "rules/category.h"
#include "rules/game_column.h"
#include "rules/game_state.h"

namespace kubo {

// How a field's line is written and read.
enum class SaveItemForm : uint8_t {
  // A category box as a text item: ".." while it is open, otherwise its score
  // right-aligned in 2 (" 5", "25"). Read back as the number the item begins with
  // (NumberFromText, so " 5 ", "05", "7.0" and "5 x" give 5 or 7, a text that is no
  // number 0), rounded to a whole number; any other text beginning with "." is damage.
  kBoxCell,
  // A counter of the game as a number item: its NumberText and a blank (" 0 "). Read
  // back as a number, rounded to a whole one as a box's is.
  kCounter,
};

// One line of a save file.
struct SaveField {
  SaveItemForm form = SaveItemForm::kBoxCell;
  // A box's place on the sheet.
  Category category = Category::kAces;
  GameColumn game = GameColumn::kGame1;
  // A counter's member of the game, and what its failures and the check's notes call
  // it ("the QUINZOR state is 7").
  int16_t GameState::*counter = nullptr;
  std::string_view name;
  // The values the game takes from the line once it is rounded: anything else is a
  // damaged file (beyond 16 bits fails with 6, the rest with 5).
  int16_t lowest = 0;
  int16_t highest = 0;
};

// The highest score a box's two characters hold.
inline constexpr int16_t kHighestBoxScore = 99;

// The line of the box of `category` in `game`.
constexpr SaveField SavedBox(GameColumn game, Category category) {
  return SaveField{SaveItemForm::kBoxCell, category, game, nullptr, "", 0, kHighestBoxScore};
}

// The line of the counter `member`, called `name`, holding `lowest` to `highest`.
constexpr SaveField SavedCounter(int16_t GameState::*member, std::string_view name, int16_t lowest,
                                 int16_t highest) {
  return SaveField{
      SaveItemForm::kCounter, Category::kAces, GameColumn::kGame1, member, name, lowest, highest};
}

// The counters a save keeps, in the order of their lines after the boxes.
inline constexpr SaveField kSavedCounters[] = {
    // The five of a kinds scored once all three QUINZOR boxes were filled: it only
    // counts up from 0.
    SavedCounter(&GameState::extra_quinzors, "the extra QUINZOR count", 0,
                 std::numeric_limits<int16_t>::max()),
    // From 0 (no QUINZOR box filled) to 4 (all three filled before the turn being
    // scored).
    SavedCounter(&GameState::quinzor_state, "the QUINZOR state", 0, kAllQuinzorBoxesFilled),
};

// The number of box lines: one for each box of the three games, the file's first lines.
inline constexpr std::size_t kSavedBoxes = kGames * kCategoryRows;

// Every line of a save file, in order: the boxes of game 1 row by row (aces to
// chance), then those of games 2 and 3, then the counters.
inline constexpr auto kSaveLayout = [] {
  std::array<SaveField, kSavedBoxes + std::size(kSavedCounters)> layout{};
  std::size_t line = 0;
  for (GameColumn game : kGameColumns) {
    for (Category category : kCategories) layout[line++] = SavedBox(game, category);
  }
  for (const SaveField& counter : kSavedCounters) layout[line++] = counter;
  return layout;
}();

// The field's value in `game`: its box (nothing while the box is open), or its counter.
std::optional<int16_t> FieldValue(const GameState& game, const SaveField& field);

// Sets the field's value in `game`: `value` is nothing only for an open box.
void SetFieldValue(GameState& game, const SaveField& field, std::optional<int16_t> value);

// What the check of a game directory calls the field after its line number: its box's
// place ("game 1, row 7"), or the counter's name.
std::string FieldName(const SaveField& field);

// A field's item as the file holds it, before the game takes a value from it.
struct SaveItem {
  std::string text;   // a box's cell item, as ReadTextItem gives it
  double number = 0;  // a counter's number, as ReadNumberItem gives it
};

// Reads the item of `field` at `reader`: 62 when the file ends before it.
SaveItem ReadSaveItem(TextReader& reader, const SaveField& field);

// The value the game takes from the item of `field` read from the save file `file`, as
// the field's form reads it; a value outside the field's range fails with 5 (6 beyond
// 16 bits), naming the file and, for a box, the item, for a counter, its name and
// value.
std::optional<int16_t> ValueOfSaveItem(const SaveField& field, const SaveItem& item,
                                       std::string_view file);

// Writes the item of `field` in `game`, without the line end.
void WriteSaveItem(TextWriter& writer, const SaveField& field, const GameState& game);

}  // namespace kubo

#endif  // KUBO_FILES_SAVE_LAYOUT_H_
