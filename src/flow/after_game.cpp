// The after-game step and the top-players offer of the command prompt.
#include "flow/after_game.h"

#include "turn/top_players.h"

namespace kubo {

Step AfterGame(ProgramContext& ctx) {
  if (!ctx.game.game_over) {
    OfferTopPlayers(ctx.console, ctx.files);
    return Step::kExit;
  }
  ctx.game.game_over = false;
  return Step::kPlayAgain;
}

}  // namespace kubo
