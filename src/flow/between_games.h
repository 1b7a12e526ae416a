// What comes between the games of a run: after a finished or quit game, the
// top-players offer or the play-again question, and another game's start.
#ifndef KUBO_FLOW_BETWEEN_GAMES_H_
#define KUBO_FLOW_BETWEEN_GAMES_H_

#include "board/score_sheet_view.h"
#include "files/file_layer.h"
#include "rules/game_state.h"
#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// After a quit, the top-players offer and then the exit (a quit never leads to another
// game); after a finished game, the play-again question.
Step AfterGame(Console& console, FileLayer& files, const GameState& game);

// Asks "Do You Want to Play Another Game?": yes starts another game for the same
// player (`replay_pending`, the game reset for it), no leads to the exit; any other key
// asks again on a cleared screen.
Step PlayAgain(Console& console, GameState& game, bool& replay_pending);

// A new sheet, its totals open on the board; another game of the same player
// (`replay_pending`, cleared here) skips the title and the name entry and reads the
// high-score file without a new probe.
Step NewSheet(GameState& game, TotalsOnBoard& totals_on_board, bool& replay_pending);

}  // namespace kubo

#endif  // KUBO_FLOW_BETWEEN_GAMES_H_
