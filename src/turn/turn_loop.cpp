// Resuming and continuing the turn.
#include "turn/turn_loop.h"

#include "board/rolls_left_view.h"
#include "turn/dice_roll.h"

namespace kubo {

Step ResumeTurn(ProgramContext& ctx) {
  return ctx.turn.redisplay_only ? Step::kCommandPrompt : Step::kContinueTurn;
}

Step ContinueTurn(ProgramContext& ctx) {
  GameState& game = ctx.game;
  if (game.rolls_used == 0) {
    RollAllDice(ctx, AllDiceRoll::kFirstOfTurn);
    ShowRollsLeft(ctx.console, game);
    return Step::kCommandPrompt;
  }
  // The roll is counted before the limit is tested, so reaching kRollsPerTurn exactly still shows
  // the rolls left and gives one more command prompt; only going past it leads to the scoring.
  ++game.rolls_used;
  if (game.rolls_used > kRollsPerTurn) return Step::kChooseCategory;
  ShowRollsLeft(ctx.console, game);
  return Step::kCommandPrompt;
}

}  // namespace kubo
