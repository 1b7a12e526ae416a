// The refusal message.
#include "turn/refusal.h"

#include "board/message_panel.h"
#include "console/game_error.h"
#include "console/sections.h"

namespace kubo {

namespace {

constexpr int kBlinkingLightGrey = 23;
constexpr int kRefusalSeconds = 3;

}  // namespace

void ShowRefusal(ProgramContext& ctx) {
  InSection(section::kShowRefusal, [&] {
    ClearMessagePanel(ctx.console);
    if (ctx.game.already_used) {
      ctx.game.already_used = false;
      ctx.console.PrintAt(kAlreadyUsedText, kBlinkingLightGrey, 1, 14, 35);
    } else {
      ctx.console.PrintAt(kInvalidResponseText, kBlinkingLightGrey, 0, 14, 37);
    }
    ctx.console.Pause(kRefusalSeconds);
  });
}

}  // namespace kubo
