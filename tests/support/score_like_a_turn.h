// Entering dice under a category key as a turn does, for tests below the turn steps.
#ifndef KUBO_TESTS_SUPPORT_SCORE_LIKE_A_TURN_H_
#define KUBO_TESTS_SUPPORT_SCORE_LIKE_A_TURN_H_

#include <array>
#include <cstdint>
#include <string>

#include "rules/game_state.h"

namespace kubo::testing {

// Scores `dice` under `key` and enters the score in game `g`, leaving the dice, the
// chosen row and game and the turn's score in `game` as a turn does. A turn
// refuses a box that is not open: then nothing is entered and the answer is false.
[[nodiscard]] bool ScoreLikeATurn(GameState& game, const std::array<int16_t, 5>& dice,
                                  const std::string& key, int g);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_SCORE_LIKE_A_TURN_H_
