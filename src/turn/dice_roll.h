// Rolling the dice of the turn: all five, or the ones the player chose.
#ifndef KUBO_TURN_DICE_ROLL_H_
#define KUBO_TURN_DICE_ROLL_H_

#include "context/program_context.h"

namespace kubo {

// Rolls dice 1 to 5 in order, each blanked and drawn as it lands. Starts the count of
// rolls at 1, unless the roll is a re-roll of all five inside the turn.
void RollAllDice(ProgramContext& ctx);

// Rolls the dice named by entries 1 to ChangeCount of ChangeList, in the order typed;
// a die named twice is rolled twice.
void RerollChosenDice(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_DICE_ROLL_H_
