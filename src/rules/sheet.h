// The score sheet's own rules: a new sheet and the values another game starts from,
// whether a box is open (one or any), the whole number a cell counts for, and the
// check of a value entering a cell.
#ifndef KUBO_RULES_SHEET_H_
#define KUBO_RULES_SHEET_H_

#include <cstdint>

#include "rules/game_state.h"

namespace kubo {

// Opens every box and clears every total of the three games, leaving dice, counters and
// flags as they are.
void ResetSheet(GameState& game);

// Clears the grand total, the QUINZOR counters and the point total of the game before,
// for another game of the same run (whose sheet ResetSheet opens when it begins).
void ResetForAnotherGame(GameState& game);

// True while the category box at `row` (1 to 13) of `game` holds no score.
bool IsOpenBox(const ScoreSheet& sheet, int row, int game);

// The whole number a cell counts for in a sum: its value, 0 for an open box or a total
// not yet computed.
int16_t CellValue(const ScoreSheet& sheet, int row, int game);

// True while some category box of the three games is still open: the game is not over
// yet.
bool AnyBoxOpen(const ScoreSheet& sheet);

// Returns `value` for a cell of the sheet; a negative one, which no cell can hold,
// fails with 5.
int RequireSheetValue(int value);

}  // namespace kubo

#endif  // KUBO_RULES_SHEET_H_
