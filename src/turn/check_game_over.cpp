// The end of a game.
#include "turn/check_game_over.h"

#include "board/message_panel.h"
#include "board/panel_texts.h"
#include "core/game_error.h"
#include "core/sections.h"
#include "rules/sheet.h"
#include "turn/record_final_score.h"
#include "turn/top_players.h"

namespace kubo {

bool CheckGameOver(ProgramContext& ctx) {
  return InSection(section::kGame, [&] {
    if (AnyBoxOpen(ctx.game.score_sheet)) return false;
    ClearMessagePanel(ctx.console);
    ShowPanelText(ctx.console, panel::kGameOver);
    ctx.console.Pause(3);
    ctx.game.final_score = ctx.game.grand_total;
    // UpdateHighScores, then AppendUploadRecord when the table was rewritten.
    const bool rewritten = RecordFinalScore(ctx);
    // The game's files are done: an end signal from here on owes it nothing.
    ctx.game_progress = GameProgress::kNone;
    if (rewritten) OfferTopPlayers(ctx.console, ctx.files);
    ctx.game.game_over = true;
    return true;
  });
}

}  // namespace kubo
