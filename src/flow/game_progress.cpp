// Following the game in play through the steps.
#include "flow/game_progress.h"

#include "rules/sheet.h"

namespace kubo {

GameProgress ProgressAfter(ProgressMark mark, GameProgress progress, const GameState& game) {
  switch (mark) {
    case ProgressMark::kNone:
      return progress;
    case ProgressMark::kNewSheet:
      return GameProgress::kNone;
    case ProgressMark::kTurnGoesOn:
      return progress == GameProgress::kNone ? GameProgress::kInPlay : progress;
    case ProgressMark::kScoreEntered:
      // The score, its totals and the QUINZOR counters are all in by now.
      return AnyBoxOpen(game.score_sheet) ? progress : GameProgress::kScoreToRecord;
  }
  return progress;
}

}  // namespace kubo
