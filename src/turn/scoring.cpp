// The category and game prompts, and the score's entry.
#include "turn/scoring.h"

#include <optional>
#include <string_view>

#include "board/dice_view.h"
#include "board/message_panel.h"
#include "board/score_sheet_view.h"
#include "rules/category_scoring.h"
#include "rules/score_effects.h"
#include "rules/sheet.h"
#include "turn/prompts.h"

namespace kubo {
namespace {

// Reads the game key below the category prompt: 1 to 3, or nothing when Enter asks for
// the category again (every other key is ignored).
std::optional<int> ReadGame(Console& console) {
  for (;;) {
    MarkAnswerCell(console, panel::kChooseGame, panel::kGameAnswer);
    const Key key = console.WaitKey();
    if (IsEnter(key)) return std::nullopt;
    if (key.code() >= '1' && key.code() <= '3') return key.code() - '0';
  }
}

}  // namespace

Step ChooseCategory(ProgramContext& ctx) {
  GameState& game = ctx.game;
  Console& console = ctx.console;
  game.rolls_used = 0;
  for (;;) {
    ClearMessagePanel(console);
    ShowPanelText(console, panel::kChooseCategory);
    Key key;
    do {
      MarkAnswerCell(console, panel::kChooseCategory, panel::kCategoryAnswer);
      key = console.WaitKey();
    } while (!IsEnter(key) && !IsCommandCharacter(key));
    if (IsEnter(key)) continue;

    const char category_key = key.character();
    const int row = CategoryRowOfKey(std::string_view(&category_key, 1));
    if (row == 0) {
      ShowRefusal(ctx);
      continue;
    }

    // The category prompt and its echo stay on row 13.
    ShowPanelText(console, panel::kChooseGame);
    const std::optional<int> chosen = ReadGame(console);
    if (!chosen) continue;
    game.chosen_game = static_cast<int16_t>(*chosen);
    game.category_row = static_cast<int16_t>(row);
    ScoreCategory(game);
    if (IsOpenBox(game.score_sheet, game.category_row, game.chosen_game)) {
      return Step::kApplyScore;
    }
    ShowRefusal(ctx, Refusal::kAlreadyUsed);
  }
}

Step ApplyScore(ProgramContext& ctx) {
  EnterScore(ctx.game, ctx.game.category_row, ctx.game.chosen_game, ctx.game.turn_score);
  DrawScoreSheet(ctx.console, ctx.game, ctx.game.category_row);
  // The faces leave the board; dice_set keeps them.
  for (int die = 1; die <= kDice; ++die) BlankDie(ctx.console, die);
  return Step::kCheckGameOver;
}

}  // namespace kubo
