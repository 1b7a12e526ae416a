// Entering dice in a box as a turn does, for tests below the turn steps.
#ifndef KUBO_TESTS_SUPPORT_SCORE_LIKE_A_TURN_H_
#define KUBO_TESTS_SUPPORT_SCORE_LIKE_A_TURN_H_

#include "rules/category.h"
#include "rules/game_column.h"
#include "rules/game_state.h"

namespace kubo::testing {

// Rolls `dice`, names the box of `category` in `game` and enters the score it gets,
// as a turn does. A turn refuses a box that is not open: then nothing is entered and
// the answer is false.
[[nodiscard]] bool ScoreLikeATurn(GameState& state, const DiceSet& dice, Category category,
                                  GameColumn game);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_SCORE_LIKE_A_TURN_H_
