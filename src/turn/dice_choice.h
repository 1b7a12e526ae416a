// The choice of which dice to roll again.
#ifndef KUBO_TURN_DICE_CHOICE_H_
#define KUBO_TURN_DICE_CHOICE_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Reads as many die digits as the command prompt asked for, side by side below the command prompt,
// pauses a second and rolls those dice again; a key other than "1" to "5" is refused and brings
// back the command prompt with no die rolled.
Step ChooseDice(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_DICE_CHOICE_H_
