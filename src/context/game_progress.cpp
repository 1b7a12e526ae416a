// Following the game in play through the steps.
#include "context/game_progress.h"

#include "context/program_context.h"
#include "rules/sheet.h"

namespace kubo {

void FollowGameProgress(Step ran, ProgramContext& ctx) {
  switch (ran) {
    case Step::kNewSheet:
      ctx.game_progress = GameProgress::kNone;
      break;
    case Step::kContinueTurn:
      if (ctx.game_progress == GameProgress::kNone) ctx.game_progress = GameProgress::kInPlay;
      break;
    case Step::kApplyScore:
      // The score, its totals and the QUINZOR counters are all in by now.
      if (!AnyBoxOpen(ctx.game.score_sheet)) ctx.game_progress = GameProgress::kScoreToRecord;
      break;
    default:
      break;
  }
}

}  // namespace kubo
