// The score sheet's new state, another game's values, open boxes and cell values.
#include "rules/sheet.h"

#include "core/game_error.h"
#include "core/sections.h"

namespace kubo {

void ResetSheet(GameState& game) { game.score_sheet = ScoreSheet{}; }

void ResetForAnotherGame(GameState& game) {
  game.grand_total = 0;
  game.extra_quinzors = 0;
  game.quinzor_state = 0;
  game.total_points = 0;
}

bool IsOpenBox(const ScoreSheet& sheet, int row, int game) {
  return !sheet.Cell(row, game).has_value();
}

bool AnyBoxOpen(const ScoreSheet& sheet) {
  for (int game = 1; game <= kGames; ++game) {
    for (int row = 1; row <= kCategoryRows; ++row) {
      if (IsOpenBox(sheet, row, game)) return true;
    }
  }
  return false;
}

int16_t CellValue(const ScoreSheet& sheet, int row, int game) {
  return sheet.Cell(row, game).value_or(0);
}

int RequireSheetValue(int value) {
  // Entering a score is a step of 20; the check records its own section.
  return InSection(section::kScreens, [&] {
    if (value < 0)
      throw GameError(error_value::kIllegalFunctionCall, "a cell cannot hold a negative value");
    return value;
  });
}

}  // namespace kubo
