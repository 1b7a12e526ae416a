// The dice on the board: the five places of the dice box (blanking a place, drawing a
// face's pips) and the rolls-left value beside the caption "Rolls Left".
#ifndef KUBO_BOARD_DICE_VIEW_H_
#define KUBO_BOARD_DICE_VIEW_H_

#include "rules/game_state.h"
#include "terminal/console.h"

namespace kubo {

// The first screen column of die `die` (1 to 5); each place is five columns wide.
inline constexpr int DieColumn(int die) { return 34 + 6 * (die - 1); }

// Writes five blanks on rows 20, 21 and 22 of the die's place.
void BlankDie(Console& console, int die);

// Writes the pips of `value` (1 to 6) at the die's place; only the pips and the blanks
// inside the pair and centre rows, so the place is blanked first.
void DrawDieFace(Console& console, int die, int value);

// Writes 3 minus rolls_used as its NumberText (" 3" to " 0") at row 9, column 65.
void ShowRollsLeft(Console& console, const GameState& game);

}  // namespace kubo

#endif  // KUBO_BOARD_DICE_VIEW_H_
