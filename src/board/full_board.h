// The whole board drawn afresh from the game state.
#ifndef KUBO_BOARD_FULL_BOARD_H_
#define KUBO_BOARD_FULL_BOARD_H_

#include <string_view>

#include "rules/game_state.h"
#include "terminal/console.h"

namespace kubo {

// The drawing part of the full redraw: the board with the best scores, the whole
// score sheet with its totals and rolls left, and the dice up to the first one that
// has not been rolled.
void DrawFullBoard(Console& console, const GameState& game, std::string_view top_score_text,
                   std::string_view personal_best_text);

}  // namespace kubo

#endif  // KUBO_BOARD_FULL_BOARD_H_
