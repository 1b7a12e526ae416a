// The score sheet's new state, another game's counters, open boxes and the value check.
#include "rules/sheet.h"

#include "core/game_error.h"
#include "core/sections.h"

namespace kubo {

void ResetSheet(GameState& game) { game.score_sheet = ScoreSheet{}; }

void ResetForAnotherGame(GameState& game) {
  game.extra_quinzors = 0;
  game.quinzor_state = 0;
}

bool IsOpenBox(const ScoreSheet& sheet, Category category, GameColumn game) {
  return !sheet.Box(category, game).has_value();
}

bool AnyBoxOpen(const ScoreSheet& sheet) {
  for (GameColumn game : kGameColumns) {
    for (Category category : kCategories) {
      if (IsOpenBox(sheet, category, game)) return true;
    }
  }
  return false;
}

int RequireSheetValue(int value) {
  // Entering a score is a step of 20; the check records its own section.
  return InSection(section::kScreens, [&] {
    if (value < 0)
      throw GameError(ErrorValue::kIllegalFunctionCall, "a cell cannot hold a negative value");
    return value;
  });
}

}  // namespace kubo
