// The rolls-left value beside the caption "Rolls Left".
#ifndef KUBO_BOARD_ROLLS_LEFT_VIEW_H_
#define KUBO_BOARD_ROLLS_LEFT_VIEW_H_

#include "rules/game_state.h"
#include "terminal/console.h"

namespace kubo {

// Writes 3 minus RollsUsed as its NumberText (" 3" to " 0") at row 9, column 65.
void ShowRollsLeft(Console& console, const GameState& game);

}  // namespace kubo

#endif  // KUBO_BOARD_ROLLS_LEFT_VIEW_H_
