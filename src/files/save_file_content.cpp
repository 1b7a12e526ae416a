// Checking and reading the content of a save file.
#include "files/save_file_content.h"

#include "core/game_error.h"
#include "core/number_text.h"

namespace kubo {
namespace {

constexpr int kCellWidth = 2;
constexpr int kLargestCell = 99;
// How much of a refused item the failure shows.
constexpr std::size_t kShownItem = 20;

}  // namespace

std::string SavedCellText(std::string_view item, std::string_view file) {
  if (item == kOpenBox) return std::string(kOpenBox);
  for (int value = 0; value <= kLargestCell; ++value) {
    std::string cell = FormatNumberField(value, kCellWidth);
    if (item == cell || item == std::to_string(value)) return cell;
  }
  const std::string shown(item.substr(0, kShownItem));
  throw GameError(error_value::kIllegalFunctionCall, file,
                  "a box holds \"" + shown + (item.size() > kShownItem ? "..." : "") + "\"");
}

void RequireOpenBox(const ScoreSheet& sheet, std::string_view file) {
  for (int game = 1; game <= kGames; ++game) {
    for (int row = 1; row <= kCategoryRows; ++row) {
      if (sheet.Cell(row, game) == kOpenBox) return;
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
