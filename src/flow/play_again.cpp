// The play-again question.
#include "flow/play_again.h"

#include "board/yes_no_screen.h"
#include "rules/another_game.h"

namespace kubo {

Step PlayAgain(ProgramContext& ctx) {
  // Cleared in the background last set: light grey when "THE GAME IS OVER !!" was
  // the last text written, black after a top-players offer.
  if (!AskYesNoScreen(ctx.console, kPlayAgainQuestion)) return Step::kExit;
  ctx.run.replay_pending = true;
  ResetForAnotherGame(ctx.game);
  return Step::kNewSheet;
}

}  // namespace kubo
