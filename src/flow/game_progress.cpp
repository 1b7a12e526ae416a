// Following the game in play through the steps.
#include "flow/game_progress.h"

#include "flow/program_context.h"

namespace kubo {
namespace {

bool AnyBoxOpen(const ScoreSheet& sheet) {
  for (int game = 1; game <= kGames; ++game) {
    for (int row = 1; row <= kCategoryRows; ++row) {
      if (sheet.Cell(row, game) == kOpenBox) return true;
    }
  }
  return false;
}

}  // namespace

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
