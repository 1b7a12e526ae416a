// The full redraw step.
#include "turn/full_redraw.h"

#include "board/board_layout.h"

namespace kubo {

// Passes the game state, best-score texts and totals mode to the board drawing unchanged, then
// leads on to the resume step.
Step FullRedraw(Console& console, const GameState& game, TotalsOnBoard totals_on_board,
                std::string_view top_score_text, std::string_view personal_best_text) {
  DrawFullBoard(console, game, totals_on_board, top_score_text, personal_best_text);
  return Step::kResumeTurn;
}

}  // namespace kubo
