// The full redraw step.
#include "turn/full_redraw_step.h"

#include "board/full_board.h"
#include "console/game_error.h"

namespace kubo {
namespace {

constexpr int kFullRedrawSection = 999;

}  // namespace

Step FullRedrawStep(ProgramContext& ctx) {
  return InSection(kFullRedrawSection, [&] {
    DrawFullBoard(ctx.console, ctx.game, ctx.run.top_score_text, ctx.run.personal_best_text);
    return Step::kResumeTurn;
  });
}

}  // namespace kubo
