// Reading the die digits and rolling those dice again.
#include "turn/dice_choice.h"

#include <algorithm>
#include <array>
#include <span>

#include "board/panel_texts.h"
#include "turn/dice_roll.h"
#include "turn/refusal.h"
#include "turn/turn_keys.h"

namespace kubo {
namespace {

bool IsDieDigit(const Key& key) {
  const int code = FirstCode(key);
  return code >= '1' && code <= '5';
}

}  // namespace

Step ChooseDice(ProgramContext& ctx) {
  // The dice named so far, in the order typed.
  std::array<int, kDice> dice{};
  const int count = std::clamp<int>(ctx.turn.change_count, 0, kDice);
  // The command prompt and its echo stay on row 13; the digits echo from column 58.
  ShowPanelText(ctx.console, panel::kChangeWhichDice);
  for (int typed = 0; typed < count; ++typed) {
    const Key key = ctx.console.WaitKey();
    if (!IsDieDigit(key)) {
      ShowRefusal(ctx);
      return Step::kCommandPrompt;
    }
    dice[typed] = key[0] - '0';
  }
  ctx.console.Pause(1);
  RerollChosenDice(ctx, std::span<const int>(dice).first(count));
  return Step::kResumeTurn;
}

}  // namespace kubo
