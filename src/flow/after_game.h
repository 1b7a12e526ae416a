// The step after a finished or a quit game.
#ifndef KUBO_FLOW_AFTER_GAME_H_
#define KUBO_FLOW_AFTER_GAME_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// After a quit: the top-players offer, then the exit (a quit never leads to another
// game). After a finished game: the play-again question.
Step AfterGame(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_FLOW_AFTER_GAME_H_
