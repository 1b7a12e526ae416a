// The full redraw step.
#include "turn/full_redraw.h"

#include "board/board_layout.h"

namespace kubo {

Step FullRedraw(ProgramContext& ctx) {
  DrawFullBoard(ctx.console, ctx.game, ctx.totals_on_board, ctx.run.top_score_text,
                ctx.run.personal_best_text);
  return Step::kResumeTurn;
}

}  // namespace kubo
