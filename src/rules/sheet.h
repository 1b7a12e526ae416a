// The score sheet's own rules: a new sheet and the counters another game starts from,
// whether a box is open (one or any), and the check of a value entering the sheet.
#ifndef KUBO_RULES_SHEET_H_
#define KUBO_RULES_SHEET_H_

#include "rules/category.h"
#include "rules/game_column.h"
#include "rules/game_state.h"

namespace kubo {

// Opens every box of the three games, leaving dice and counters as they are.
void ResetSheet(GameState& game);

// Clears the QUINZOR counters of the game before, for another game of the same run
// (whose sheet ResetSheet opens when it begins).
void ResetForAnotherGame(GameState& game);

// True while the box of `category` in `game` holds no score.
bool IsOpenBox(const ScoreSheet& sheet, Category category, GameColumn game);

// True while some category box of the three games is still open: the game is not over
// yet.
bool AnyBoxOpen(const ScoreSheet& sheet);

// Returns `value` for the sheet; a negative one, which no box or total can hold, fails
// with 5.
int RequireSheetValue(int value);

}  // namespace kubo

#endif  // KUBO_RULES_SHEET_H_
