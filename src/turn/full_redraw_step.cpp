// The full redraw step.
#include "turn/full_redraw_step.h"

#include "board/full_board.h"

namespace kubo {

Step FullRedrawStep(ProgramContext& ctx) {
  DrawFullBoard(ctx.console, ctx.game, ctx.run.top_score_text, ctx.run.personal_best_text);
  return Step::kResumeTurn;
}

}  // namespace kubo
