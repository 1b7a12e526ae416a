// The quit and save dialog.
#include "flow/quit_dialog.h"

#include "board/message_panel.h"
#include "files/save_file.h"
#include "rules/sheet.h"
#include "turn/game_end.h"

namespace kubo {

Step QuitDialog(ProgramContext& ctx) {
  // A finished game passes straight on.
  if (!AnyBoxOpen(ctx.game.score_sheet)) return Step::kAfterGame;
  Console& console = ctx.console;

  ClearMessagePanel(console);
  ShowPanelTexts(console, panel::kSureToQuit);
  if (!AskYesNoAt(console, panel::kSureToQuitAnswer)) {
    ctx.turn.redisplay_only = true;
    return Step::kResumeTurn;
  }

  ClearMessagePanel(console);
  ShowPanelTexts(console, panel::kSaveThisGame);
  if (!AskYesNoAt(console, panel::kSaveThisGameAnswer)) {
    // The game is given up: no end signal or failure from here on keeps it.
    ctx.game_progress = GameProgress::kNone;
    return Step::kAfterGame;
  }
  // Saved from here on whatever happens, even when an end signal cuts the pause.
  ctx.game_progress = GameProgress::kSaveChosen;

  ClearMessagePanel(console);
  ShowPanelText(console, panel::kSaveInProgress);
  // A game in play always has an open box; a full sheet ends the game instead.
  if (!AnyBoxOpen(ctx.game.score_sheet)) {
    EndGame(ctx);
    return Step::kQuitDialog;
  }
  console.Pause(2);
  // A failure from here on is the save's own: it is reported, not tried again.
  ctx.game_progress = GameProgress::kSaving;
  SaveGame(ctx.files, ctx.run.player_name, ctx.game, ctx.random, ctx.dates.Today());
  ctx.game_progress = GameProgress::kNone;
  return Step::kAfterGame;
}

}  // namespace kubo
