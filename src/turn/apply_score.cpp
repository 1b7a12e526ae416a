// Applying a score.
#include "turn/apply_score.h"

#include "board/dice_view.h"
#include "board/score_sheet_view.h"
#include "rules/score_effects.h"

namespace kubo {

Step ApplyScore(ProgramContext& ctx) {
  EnterScore(ctx.game, ctx.game.category_row, ctx.game.chosen_game, ctx.game.turn_score);
  DrawScoreSheet(ctx.console, ctx.game, ctx.game.category_row);
  // The faces leave the board; the DiceSet keeps them.
  for (int die = 1; die <= kDice; ++die) BlankDie(ctx.console, die);
  return Step::kGameEndCheck;
}

}  // namespace kubo
