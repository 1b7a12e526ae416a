// The score that a category key gives for the five dice of the turn.
#ifndef KUBO_RULES_CATEGORY_SCORING_H_
#define KUBO_RULES_CATEGORY_SCORING_H_

#include <cstdint>
#include <string_view>

#include "rules/game_state.h"

namespace kubo {

// The sheet row (1 to 13) of a category key of "123456789ABCD", or 0 for any other text.
int CategoryRowOfKey(std::string_view key);

// The score of `dice` in category row `row` (1 to 13): a condition that does not hold,
// or a row that is no category, scores 0. There are no joker rules.
int16_t ScoreOf(const DiceSet& dice, int row);

// Sets TurnScore from CategoryRow and the DiceSet (recounting FaceCounts); a row that
// is no category, or a condition that does not hold, scores 0. There are no joker
// rules.
void ScoreCategory(GameState& game);

}  // namespace kubo

#endif  // KUBO_RULES_CATEGORY_SCORING_H_
