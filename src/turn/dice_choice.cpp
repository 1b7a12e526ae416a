// Reading the die digits and rolling those dice again.
#include "turn/dice_choice.h"

#include "board/panel_texts.h"
#include "core/game_error.h"
#include "core/sections.h"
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
  return InSection(section::kChooseDice, [&] {
    GameState& game = ctx.game;
    game.change_list.fill(0);
    // The command prompt and its echo stay on row 13; the digits echo from column 58.
    ShowPanelText(ctx.console, panel::kChangeWhichDice);
    game.dice_to_change.clear();
    while (static_cast<int>(game.dice_to_change.size()) < game.change_count) {
      const Key key = ctx.console.WaitKey();
      if (!IsDieDigit(key)) {
        ShowRefusal(ctx);
        return Step::kCommandPrompt;
      }
      game.dice_to_change += key[0];
    }
    ctx.console.Pause(1);
    for (int i = 0; i < game.change_count; ++i) {
      game.change_list[i] = static_cast<int16_t>(game.dice_to_change[i] - '0');
    }
    RerollChosenDice(ctx);
    return Step::kResumeTurn;
  });
}

}  // namespace kubo
