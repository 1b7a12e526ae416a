// The play-again question.
#include "flow/play_again.h"

#include "console/pc_colours.h"
#include "console/sections.h"
#include "rules/another_game.h"

namespace kubo {

Step PlayAgain(ProgramContext& ctx) {
  return InSection(section::kPlayAgain, [&] {
    Console& console = ctx.console;
    for (;;) {
      // Cleared in the background last set: light grey when "THE GAME IS OVER !!" was
      // the last text written, black after a top-players offer.
      console.ClearScreen();
      console.PrintAt("Do You Want to Play Another Game?", kBlinkingLightGreyOnBlack, 11, 23);
      console.PrintAt("<Y/n>", kLightGreyOnBlack, 11, 57);
      console.PrintAt(" ", kLightGreyOnBlack, 11, 62);
      const Key key = console.WaitKey();
      if (key == "N") return Step::kExit;
      if (key == "Y" || key == "\r") {
        ctx.run.replay_pending = true;
        ResetForAnotherGame(ctx.game);
        return Step::kNewSheet;
      }
    }
  });
}

}  // namespace kubo
