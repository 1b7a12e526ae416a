// The step that repaints the whole board from the game state and goes back into play.
#ifndef KUBO_TURN_FULL_REDRAW_H_
#define KUBO_TURN_FULL_REDRAW_H_

#include <string_view>

#include "board/score_sheet_view.h"
#include "rules/game_state.h"
#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// Draws the board with the run's two best-score texts, the whole sheet (its totals as
// far as the board shows them), rolls left and the dice rolled so far, then resumes
// the turn.
Step FullRedraw(Console& console, const GameState& game, TotalsOnBoard totals_on_board,
                std::string_view top_score_text, std::string_view personal_best_text);

}  // namespace kubo

#endif  // KUBO_TURN_FULL_REDRAW_H_
