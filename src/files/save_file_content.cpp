// Checking and reading the content of a save file.
#include "files/save_file_content.h"

#include "core/game_error.h"
#include "core/number_text.h"

namespace kubo {
namespace {

constexpr std::string_view kOpenBoxItem = "..";
constexpr int kCellWidth = 2;
constexpr int kLargestCell = 99;
// How much of a refused item the failure shows.
constexpr std::size_t kShownItem = 20;

// The failure `value` of the save file `file` for the cell item `item`.
GameError RefusedItem(int16_t value, std::string_view item, std::string_view file) {
  const std::string shown(item.substr(0, kShownItem));
  return GameError(value, file,
                   "a box holds \"" + shown + (item.size() > kShownItem ? "..." : "") + "\"");
}

}  // namespace

std::string CellItemOf(const std::optional<int16_t>& box) {
  return box ? FormatNumberField(*box, kCellWidth) : std::string(kOpenBoxItem);
}

std::optional<int16_t> SavedCellText(std::string_view item, std::string_view file) {
  if (item == kOpenBoxItem) return std::nullopt;
  // A cell is read as every number of the game's files is, so a hand-edited "05" or
  // "7.0" loads as the score it shows; only a text beginning with "." is no number.
  if (!item.starts_with('.')) {
    int16_t value = 0;
    try {
      value = ToInteger16(NumberFromText(item));
    } catch (const GameError& error) {
      // The conversion's own failure (6), naming the file and the item.
      throw RefusedItem(error.value(), item, file);
    }
    if (value >= 0 && value <= kLargestCell) return value;
  }
  throw RefusedItem(error_value::kIllegalFunctionCall, item, file);
}

void RequireOpenBox(const ScoreSheet& sheet, std::string_view file) {
  for (int game = 1; game <= kGames; ++game) {
    for (int row = 1; row <= kCategoryRows; ++row) {
      if (!sheet.Cell(row, game)) return;
    }
  }
  throw GameError(error_value::kIllegalFunctionCall, file, "no box of the game is open");
}

void ReadSaveFileContent(TextReader& reader, std::string_view file, GameState& game) {
  for (int g = 1; g <= kGames; ++g) {
    for (int row = 1; row <= kCategoryRows; ++row) {
      game.score_sheet.Cell(row, g) = SavedCellText(reader.ReadTextItem(), file);
    }
  }
  RequireOpenBox(game.score_sheet, file);
  game.extra_quinzors = ToInteger16(reader.ReadNumberItem());
  game.quinzor_state = ToInteger16(reader.ReadNumberItem());
}

}  // namespace kubo
