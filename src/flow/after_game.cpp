// The after-game step and the top-players offer of the command prompt.
#include "flow/after_game.h"

#include "files/high_scores.h"

namespace kubo {
namespace {

constexpr int kAfterGameSection = 999;

}  // namespace

Step AfterGame(ProgramContext& ctx) {
  return InSection(kAfterGameSection, [&] {
    if (!ctx.game.game_over) {
      OfferTopPlayers(ctx);
      return Step::kExit;
    }
    ctx.game.game_over = false;
    return Step::kPlayAgain;
  });
}

Step TopPlayersFromPrompt(ProgramContext& ctx) {
  OfferTopPlayers(ctx);
  return Step::kFullRedraw;
}

}  // namespace kubo
