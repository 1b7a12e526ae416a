// The quit and save dialog.
#include "flow/quit_dialog.h"

#include "board/message_panel.h"
#include "console/pc_colours.h"
#include "console/sections.h"
#include "files/saved_games.h"
#include "turn/check_game_over.h"

namespace kubo {

Step QuitDialog(ProgramContext& ctx) {
  return InSection(section::kQuitDialog, [&] {
    if (ctx.game.game_over) return Step::kAfterGame;
    Console& console = ctx.console;

    ClearMessagePanel(console);
    console.PrintAt("Are  You  Sure  You", kGreenOnBlack, 13, 38);
    console.PrintAt("Want to Quit?", kGreenOnBlack, 15, 38);
    console.PrintAt("<Y/n>", kBlackOnLightGrey, 15, 52);
    if (!console.AskYesNo(15, 57)) {
      ctx.game.redisplay_only = true;
      return Step::kResumeTurn;
    }

    ClearMessagePanel(console);
    console.PrintAt("Want to  Save  This  Game", kGreenOnBlack, 13, 35);
    console.PrintAt("So You Can  Pick  Up Play", kGreenOnBlack, 14, 35);
    console.PrintAt("Next Time You Play?", kGreenOnBlack, 15, 35);
    console.PrintAt("<Y/n>", kBlackOnLightGrey, 15, 55);
    if (!console.AskYesNo(15, 60)) {
      // The game is given up: an end signal from here on keeps nothing.
      ctx.game_progress = GameProgress::kNone;
      return Step::kAfterGame;
    }
    // Saved from here on whatever happens, even when an end signal cuts the pause.
    ctx.game_progress = GameProgress::kSaveChosen;

    ClearMessagePanel(console);
    console.PrintAt("GAME SAVE IN PROGRESS !!", kBlinkingBlueOnLightGrey, 14, 37);
    // A game in play always has an open box; a full sheet ends the game instead.
    if (CheckGameOver(ctx)) return Step::kQuitDialog;
    console.Pause(2);
    SaveGame(ctx.files, ctx.run.player_name, ctx.game, ctx.random, ctx.dates.Today());
    ctx.game_progress = GameProgress::kNone;
    return Step::kAfterGame;
  });
}

}  // namespace kubo
