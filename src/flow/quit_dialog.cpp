// The quit and save dialog.
#include "flow/quit_dialog.h"

#include "board/message_panel.h"
#include "files/save_file.h"
#include "rules/sheet.h"

namespace kubo {

QuitChoice QuitDialog(Console& console, FileLayer& files, RandomSource& random, DateSource& dates,
                      std::string_view player_name, const GameState& game, GameProgress& progress) {
  // A finished game passes straight on: what the dialog saves has a box open.
  if (!AnyBoxOpen(game.score_sheet)) return {Step::kAfterGame};

  ClearMessagePanel(console);
  ShowPanelTexts(console, panel::kSureToQuit);
  if (!AskYesNoAt(console, panel::kSureToQuitAnswer)) return {Step::kResumeTurn, true};

  ClearMessagePanel(console);
  ShowPanelTexts(console, panel::kSaveThisGame);
  if (!AskYesNoAt(console, panel::kSaveThisGameAnswer)) {
    // The game is given up: no end signal or failure from here on keeps it.
    progress = GameProgress::kNone;
    return {Step::kAfterGame};
  }
  // Saved from here on whatever happens, even when an end signal cuts the pause.
  progress = GameProgress::kSaveChosen;

  ClearMessagePanel(console);
  ShowPanelText(console, panel::kSaveInProgress);
  console.Pause(2);
  // A failure from here on is the save's own: it is reported, not tried again.
  progress = GameProgress::kSaving;
  SaveGame(files, player_name, game, random, dates.Today());
  progress = GameProgress::kNone;
  return {Step::kAfterGame};
}

}  // namespace kubo
