/*
 * Does a turn's scoring directly on a game state: dice, row and game go in first, since
 * ScoreCategory is handed only the state.
 */
#include "support/score_like_a_turn.h"

#include "rules/category_scoring.h"
#include "rules/score_effects.h"
#include "rules/sheet.h"

namespace kubo::testing {

bool ScoreLikeATurn(GameState& game, const std::array<int16_t, 5>& dice, const std::string& key,
                    int g) {
  game.dice_set = dice;
  game.category_row = static_cast<int16_t>(CategoryRowOfKey(key));
  game.chosen_game = static_cast<int16_t>(g);
  ScoreCategory(game);
  // A refused box still leaves those fields changed.
  if (!IsOpenBox(game.score_sheet, game.category_row, g)) return false;
  EnterScore(game, game.category_row, game.chosen_game, game.turn_score);
  return true;
}

}  // namespace kubo::testing
