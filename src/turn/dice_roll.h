// Rolling the dice of the turn: all five, or the ones the player chose.
#ifndef KUBO_TURN_DICE_ROLL_H_
#define KUBO_TURN_DICE_ROLL_H_

#include <span>

#include "context/program_context.h"

namespace kubo {

// Whether a roll of all five dice starts the turn or rolls them again inside it.
enum class AllDiceRoll { kFirstOfTurn, kRerollInTurn };

// Rolls dice 1 to 5 in order, each blanked and drawn as it lands. The first roll of a
// turn starts the count of rolls at 1; a re-roll inside the turn leaves it.
void RollAllDice(ProgramContext& ctx, AllDiceRoll roll);

// Rolls the dice numbered in `dice` (1 to 5), in that order; a die named twice is
// rolled twice.
void RerollChosenDice(ProgramContext& ctx, std::span<const int> dice);

}  // namespace kubo

#endif  // KUBO_TURN_DICE_ROLL_H_
