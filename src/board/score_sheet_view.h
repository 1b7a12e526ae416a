// The score sheet on the board: the cells of the three games, the totals rows and the
// three point totals.
#ifndef KUBO_BOARD_SCORE_SHEET_VIEW_H_
#define KUBO_BOARD_SCORE_SHEET_VIEW_H_

#include <optional>

#include "rules/game_state.h"
#include "terminal/console.h"

namespace kubo {

// The screen row of a category row (1 to 13).
inline constexpr int ScreenRowOfCategory(int row) { return row <= 6 ? row + 2 : row + 6; }

// Writes the three cells of category row `row` (1 to 13) at its screen row, from
// column 19: each score right-aligned in 2, an open box as "..".
void DrawSheetRow(Console& console, const ScoreSheet& sheet, int row);

// Writes the three cells of sheet row `row` at `screen_row`, game 1 at `first_column`
// and each further game 5 columns to the right, each number right-aligned in its row's
// field (2 characters, 3 for rows 16 to 18; a wider upper sum starts further left, so
// that it still ends in its game's column) and a total not yet computed as ".." or
// "...".
void DrawSheetRowAt(Console& console, const ScoreSheet& sheet, int row, int screen_row,
                    int first_column);

// Draws every category row, or only `category_row`, then the totals rows, the point
// totals and the rolls-left value.
void DrawScoreSheet(Console& console, const GameState& game,
                    std::optional<int> category_row = std::nullopt);

}  // namespace kubo

#endif  // KUBO_BOARD_SCORE_SHEET_VIEW_H_
