/*
 * Puts the dice into the state first, lets ChooseBox judge the box with them there, and enters a
 * score only when the choice holds a TurnScore.
 */
#include "support/score_like_a_turn.h"

#include <variant>

#include "rules/score_effects.h"

namespace kubo::testing {

bool ScoreLikeATurn(GameState& state, const DiceSet& dice, Category category, GameColumn game) {
  state.dice_set = dice;
  const BoxChoice choice = ChooseBox(state, category, game);
  const TurnScore* score = std::get_if<TurnScore>(&choice);
  if (score == nullptr) return false;
  EnterScore(state, *score);
  return true;
}

}  // namespace kubo::testing
