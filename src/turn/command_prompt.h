// The command prompt of the turn: "Change How Many Dice?: " and its keys.
#ifndef KUBO_TURN_COMMAND_PROMPT_H_
#define KUBO_TURN_COMMAND_PROMPT_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Writes the prompt and reads keys until one leads on: a redisplay, the quit dialog,
// the category choice, a re-roll of all five dice or the choice of dice to change.
// Enter and refusals write the prompt again; keys outside "*" to "Z" are ignored.
// After the third roll it goes straight to the category choice.
Step CommandPrompt(ProgramContext& ctx);

// The top-players offer made from the command prompt ("T" or "."), then the board
// again.
Step TopPlayersFromPrompt(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_COMMAND_PROMPT_H_
