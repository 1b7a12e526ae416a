// The play-again question after a finished game.
#ifndef KUBO_FLOW_PLAY_AGAIN_H_
#define KUBO_FLOW_PLAY_AGAIN_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Asks "Do You Want to Play Another Game?": yes starts another game for the same
// player, no leads to the exit; any other key asks again on a cleared screen.
Step PlayAgain(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_FLOW_PLAY_AGAIN_H_
