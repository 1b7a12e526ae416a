// Naming a box and entering a score.
#include "rules/score_effects.h"

#include "core/number_text.h"
#include "rules/category_scoring.h"
#include "rules/sheet.h"
#include "rules/totals.h"

namespace kubo {
namespace {

// Counts an extra QUINZOR when all three QUINZOR boxes were filled before this turn
// and the dice show one face; moves quinzor_state from 3 to 4, so that the turn that
// fills the third box is never one.
void CheckExtraQuinzor(GameState& game) {
  if (game.quinzor_state > kThirdQuinzorBox && IsFiveOfAKind(game.dice_set)) {
    game.extra_quinzors = ToInteger16(game.extra_quinzors + 1.0);
  }
  if (game.quinzor_state == kThirdQuinzorBox) game.quinzor_state = kAllQuinzorBoxesFilled;
}

}  // namespace

BoxChoice ChooseBox(const GameState& state, Category category, GameColumn game) {
  if (!IsOpenBox(state.score_sheet, category, game)) return BoxRefusal::kAlreadyUsed;
  return TurnScore{category, game, ScoreOf(state.dice_set, category)};
}

void EnterScore(GameState& state, const TurnScore& score) {
  if (score.category == Category::kQuinzor) ++state.quinzor_state;
  state.score_sheet.Box(score.category, score.game) =
      static_cast<int16_t>(RequireSheetValue(score.score));
  CheckExtraQuinzor(state);
  static_cast<void>(TotalsOf(state));
}

}  // namespace kubo
