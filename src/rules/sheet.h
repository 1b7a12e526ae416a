// The score sheet's own rules: the open texts of a new sheet, whether a box is open
// (one or any),
// and the whole number that a cell shows.
#ifndef KUBO_RULES_SHEET_H_
#define KUBO_RULES_SHEET_H_

#include <cstdint>

#include "rules/game_state.h"

namespace kubo {

// Puts every cell into its open text: ".." in rows 1 to 15, "..." in rows 16 to 18.
// Dice, counters and flags are left as they are.
void ResetSheet(GameState& game);

// True when the category box at `row` (1 to 13) of `game` still holds "..".
bool IsOpenBox(const ScoreSheet& sheet, int row, int game);

// The whole number a cell shows, leading blanks ignored; an open text gives 0. A
// three-digit upper sum ("105") reads back whole.
int16_t CellValue(const ScoreSheet& sheet, int row, int game);

// True while some category box of the three games still holds "..": the game is not
// over yet.
bool AnyBoxOpen(const ScoreSheet& sheet);

}  // namespace kubo

#endif  // KUBO_RULES_SHEET_H_
