// The end of a game and its files.
#include "turn/game_end.h"

#include <optional>
#include <string>

#include "board/message_panel.h"
#include "core/game_error.h"
#include "core/sections.h"
#include "files/final_score.h"
#include "files/high_score_file.h"
#include "files/upload_file.h"
#include "rules/sheet.h"
#include "rules/totals.h"
#include "turn/top_players_screen.h"

namespace kubo {
namespace {

void ShowGameOver(Console& console) {
  ClearMessagePanel(console);
  ShowPanelText(console, panel::kGameOver);
  console.Pause(3);
}

}  // namespace

Step CheckGameOver(ProgramContext& ctx) {
  if (AnyBoxOpen(ctx.game.score_sheet)) return Step::kResumeTurn;
  EndGame(ctx);
  return Step::kQuitDialog;
}

void EndGame(ProgramContext& ctx) {
  // The quit dialog (999) ends a game too, so the end records its own section.
  InSection(section::kGame, [&] {
    ShowGameOver(ctx.console);
    const bool rewritten = RecordFinalScore(ctx, FinalScore(ctx.game));
    // The game's files are done: an end signal from here on owes it nothing.
    ctx.game_progress = GameProgress::kNone;
    if (rewritten) OfferTopPlayers(ctx.console, ctx.files);
  });
}

bool RecordFinalScore(ProgramContext& ctx, double final_score) {
  // A hang-up records the score outside any step: its failure is still the game's.
  return InSection(section::kGame, [&] {
    std::optional<UploadAppend> upload;
    if (ctx.run.roster_count != 0 && OnRoster(ctx.run.roster, ctx.run.player_name)) {
      upload = UploadAppend{ctx.run.upload_file_name,
                            BuildUploadRecord(ctx.dates.Today(), ctx.run.player_name, final_score,
                                              ctx.run.upload_key)};
    }
    const FinalScoreEntered done =
        EnterFinalScore(ctx.files, ctx.run.player_name, final_score, upload);
    if (done.record_number) ctx.run.upload_record_count = *done.record_number;
    return done.entered;
  });
}

}  // namespace kubo
