// The after-game step and the top-players offer of the command prompt.
#include "flow/after_game.h"

#include "turn/top_players.h"

namespace kubo {
namespace {

constexpr int kAfterGameSection = 999;

}  // namespace

Step AfterGame(ProgramContext& ctx) {
  return InSection(kAfterGameSection, [&] {
    if (!ctx.game.game_over) {
      OfferTopPlayers(ctx.console, ctx.files);
      return Step::kExit;
    }
    ctx.game.game_over = false;
    return Step::kPlayAgain;
  });
}

}  // namespace kubo
