// The refusal message.
#include "turn/refusal.h"

#include "board/message_panel.h"
#include "board/panel_texts.h"
#include "core/game_error.h"
#include "core/sections.h"

namespace kubo {
namespace {

constexpr int kRefusalSeconds = 3;

}  // namespace

void ShowRefusal(ProgramContext& ctx, Refusal refusal) {
  InSection(section::kShowRefusal, [&] {
    ClearMessagePanel(ctx.console);
    if (refusal == Refusal::kAlreadyUsed) {
      ShowPanelText(ctx.console, panel::kAlreadyUsed);
    } else {
      ShowPanelText(ctx.console, panel::kInvalidResponse);
    }
    ctx.console.Pause(kRefusalSeconds);
  });
}

}  // namespace kubo
