// The score sheet on the board: the boxes of the three games, the totals rows and the
// three point totals.
#ifndef KUBO_BOARD_SCORE_SHEET_VIEW_H_
#define KUBO_BOARD_SCORE_SHEET_VIEW_H_

#include <optional>

#include "rules/category.h"
#include "rules/game_state.h"
#include "terminal/console.h"

namespace kubo {

// What the board shows of the totals. A new sheet shows its totals rows open (".." in
// the rows of two characters, "..." in those of three) and 0 beside "Total Pts " and
// "Grand Tot ", and so does a resumed one, whatever its boxes hold, until the first
// score of the game on the board; from then on the totals are shown as computed.
enum class TotalsOnBoard { kOpen, kComputed };

// The screen row of a category: the sheet row plus 2 for the upper ones, plus 6 for
// the lower ones.
inline constexpr int ScreenRowOf(Category category) {
  return SheetRowOf(category) + (IsUpper(category) ? 2 : 6);
}

// Writes the three boxes of `category` at its screen row, from column 19: each score
// right-aligned in 2, an open box as "..".
void DrawSheetRow(Console& console, const ScoreSheet& sheet, Category category);

// Draws every category row, or only `category`, then the totals rows, the point
// totals and the rolls-left value. Each total is right-aligned in its row's field (2
// characters, 3 for the upper, lower and combined totals; a wider upper sum starts
// further left, so that it still ends in its game's column).
void DrawScoreSheet(Console& console, const GameState& game, TotalsOnBoard totals_on_board,
                    std::optional<Category> category = std::nullopt);

}  // namespace kubo

#endif  // KUBO_BOARD_SCORE_SHEET_VIEW_H_
