// The way into play and the counting of rolls: which step the turn goes on with.
#ifndef KUBO_TURN_TURN_LOOP_H_
#define KUBO_TURN_TURN_LOOP_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// The one way back into play: the command prompt after a redisplay, otherwise the
// turn goes on.
Step ResumeTurn(ProgramContext& ctx);

// Starts a new turn with a roll of all five dice, or counts the roll just made; after
// the third roll the dice must be scored.
Step ContinueTurn(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_TURN_LOOP_H_
