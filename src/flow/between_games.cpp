// The after-game step and the play-again question.
#include "flow/between_games.h"

#include "board/yes_no_screen.h"
#include "rules/sheet.h"
#include "turn/top_players_screen.h"

namespace kubo {

Step AfterGame(ProgramContext& ctx) {
  // A quit game has a box still open: the offer, and the end of the program.
  if (AnyBoxOpen(ctx.game.score_sheet)) {
    OfferTopPlayers(ctx.console, ctx.files);
    return Step::kExit;
  }
  return Step::kPlayAgain;
}

Step PlayAgain(ProgramContext& ctx) {
  // Cleared in the background last set: light grey when "THE GAME IS OVER !!" was
  // the last text written, black after a top-players offer.
  if (!AskYesNoScreen(ctx.console, kPlayAgainQuestion)) return Step::kExit;
  ctx.run.replay_pending = true;
  ResetForAnotherGame(ctx.game);
  return Step::kNewSheet;
}

}  // namespace kubo
