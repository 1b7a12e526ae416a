// The category and game prompts, and the score's entry.
#include "turn/scoring.h"

#include <optional>
#include <variant>

#include "board/dice_view.h"
#include "board/message_panel.h"
#include "rules/score_effects.h"
#include "turn/prompts.h"

namespace kubo {
namespace {

// Reads the game key below the category prompt: a game, or nothing when Enter asks for
// the category again (every other key is ignored).
std::optional<GameColumn> ReadGame(Console& console) {
  for (;;) {
    MarkAnswerCell(console, panel::kChooseGame, panel::kGameAnswer);
    const Key key = console.WaitKey();
    if (IsEnter(key)) return std::nullopt;
    if (const std::optional<GameColumn> game = GameColumnOfKey(key.character())) return game;
  }
}

}  // namespace

CategoryChoice ChooseCategory(Console& console, GameState& game) {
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

    const std::optional<Category> category = CategoryOfKey(key.character());
    if (!category) {
      ShowRefusal(console);
      continue;
    }

    // The category prompt and its echo stay on row 13.
    ShowPanelText(console, panel::kChooseGame);
    const std::optional<GameColumn> chosen = ReadGame(console);
    if (!chosen) continue;
    const BoxChoice choice = ChooseBox(game, *category, *chosen);
    if (const TurnScore* score = std::get_if<TurnScore>(&choice)) {
      return {Step::kApplyScore, *score};
    }
    ShowRefusal(console, Refusal::kAlreadyUsed);
  }
}

Step ApplyScore(Console& console, GameState& game, TotalsOnBoard& totals_on_board,
                const TurnScore& score) {
  EnterScore(game, score);
  // From the first score of a game on, the board shows its totals.
  totals_on_board = TotalsOnBoard::kComputed;
  DrawScoreSheet(console, game, totals_on_board, score.category);
  // The faces leave the board; dice_set keeps them.
  for (int die = 1; die <= kDice; ++die) BlankDie(console, die);
  return Step::kCheckGameOver;
}

}  // namespace kubo
