// The refusal message.
#include "turn/refusal.h"

#include "board/message_panel.h"
#include "console/game_error.h"
#include "console/pc_colours.h"
#include "console/sections.h"

namespace kubo {

namespace {

constexpr int kRefusalSeconds = 3;

}  // namespace

void ShowRefusal(ProgramContext& ctx) {
  InSection(section::kShowRefusal, [&] {
    ClearMessagePanel(ctx.console);
    if (ctx.game.already_used) {
      ctx.game.already_used = false;
      ctx.console.PrintAt(kAlreadyUsedText, kBlinkingLightGreyOnBlue, 14, 35);
    } else {
      ctx.console.PrintAt(kInvalidResponseText, kBlinkingLightGreyOnBlack, 14, 37);
    }
    ctx.console.Pause(kRefusalSeconds);
  });
}

}  // namespace kubo
