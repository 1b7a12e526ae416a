// The board: its fixed part (the labels of the score sheet, the header bar, the command
// menu, the captions, the dice box labels, the red frame and the best scores), and
// the whole board drawn afresh from the game state.
#ifndef KUBO_BOARD_BOARD_LAYOUT_H_
#define KUBO_BOARD_BOARD_LAYOUT_H_

#include <string_view>

#include "board/score_sheet_view.h"
#include "rules/game_state.h"
#include "terminal/console.h"

namespace kubo {

// Clears the screen and draws everything of the board that does not change during a
// game, with the two best-score texts (an empty text writes nothing).
void DrawBoard(Console& console, std::string_view top_score_text,
               std::string_view personal_best_text);

// The drawing part of the full redraw: the board with the best scores, the whole
// score sheet with its totals (as far as the board shows them) and rolls left, and the
// dice up to the first one that has not been rolled.
void DrawFullBoard(Console& console, const GameState& game, TotalsOnBoard totals_on_board,
                   std::string_view top_score_text, std::string_view personal_best_text);

}  // namespace kubo

#endif  // KUBO_BOARD_BOARD_LAYOUT_H_
