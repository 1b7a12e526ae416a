// The end of a game.
#include "rules/check_game_over.h"

#include "board/message_panel.h"
#include "files/high_scores.h"

namespace kubo {
namespace {

constexpr int kGameOverSection = 20;

bool AnyBoxOpen(const ScoreSheet& sheet) {
  for (int game = 1; game <= kGames; ++game) {
    for (int row = 1; row <= kCategoryRows; ++row) {
      if (sheet.Cell(row, game) == kOpenBox) return true;
    }
  }
  return false;
}

}  // namespace

bool CheckGameOver(ProgramContext& ctx) {
  return InSection(kGameOverSection, [&] {
    if (AnyBoxOpen(ctx.game.score_sheet)) return false;
    ClearMessagePanel(ctx.console);
    ctx.console.PrintAt("THE GAME IS OVER !!", 1, 7, 14, 38);
    ctx.console.Pause(3);
    ctx.game.final_score = ctx.game.grand_total;
    const bool rewritten = RecordFinalScore(ctx);
    // The game's files are done: an end signal from here on owes it nothing.
    ctx.game_progress = GameProgress::kNone;
    if (rewritten) OfferTopPlayers(ctx);
    ctx.game.game_over = true;
    return true;
  });
}

}  // namespace kubo
