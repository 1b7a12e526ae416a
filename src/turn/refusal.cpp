// The refusal message.
#include "turn/refusal.h"

#include "board/message_panel.h"
#include "board/panel_texts.h"

namespace kubo {
namespace {

// Shows one of two refusal texts in the cleared message panel and holds it for a pause before the
// caller prompts again.
constexpr int kRefusalSeconds = 3;

}  // namespace

void ShowRefusal(ProgramContext& ctx, Refusal refusal) {
  ClearMessagePanel(ctx.console);
  if (refusal == Refusal::kAlreadyUsed) {
    ShowPanelText(ctx.console, panel::kAlreadyUsed);
  } else {
    ShowPanelText(ctx.console, panel::kInvalidResponse);
  }
  ctx.console.Pause(kRefusalSeconds);
}

}  // namespace kubo
