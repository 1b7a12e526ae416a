// What comes between the games of a run: after a finished or quit game, the
// top-players offer or the play-again question, and another game's start.
#ifndef KUBO_FLOW_BETWEEN_GAMES_H_
#define KUBO_FLOW_BETWEEN_GAMES_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// After a quit, the top-players offer and then the exit (a quit never leads to another
// game); after a finished game, the play-again question.
Step AfterGame(ProgramContext& ctx);

// Asks "Do You Want to Play Another Game?": yes starts another game for the same
// player, no leads to the exit; any other key asks again on a cleared screen.
Step PlayAgain(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_FLOW_BETWEEN_GAMES_H_
