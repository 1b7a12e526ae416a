// The after-game step, the play-again question and the new sheet.
#include "flow/between_games.h"

#include "board/yes_no_screen.h"
#include "rules/sheet.h"
#include "turn/top_players_screen.h"

namespace kubo {

Step AfterGame(Console& console, FileLayer& files, const GameState& game) {
  // A quit game has a box still open: the offer, and the end of the program.
  if (AnyBoxOpen(game.score_sheet)) {
    OfferTopPlayers(console, files);
    return Step::kExit;
  }
  return Step::kPlayAgain;
}

Step PlayAgain(Console& console, GameState& game, bool& replay_pending) {
  // Cleared in the background last set: light grey when "THE GAME IS OVER !!" was
  // the last text written, black after a top-players offer.
  if (!AskYesNoScreen(console, kPlayAgainQuestion)) return Step::kExit;
  replay_pending = true;
  ResetForAnotherGame(game);
  return Step::kNewSheet;
}

Step NewSheet(GameState& game, TotalsOnBoard& totals_on_board, bool& replay_pending) {
  ResetSheet(game);
  totals_on_board = TotalsOnBoard::kOpen;
  if (replay_pending) {
    replay_pending = false;
    return Step::kBestScores;
  }
  return Step::kTitleScreen;
}

}  // namespace kubo
