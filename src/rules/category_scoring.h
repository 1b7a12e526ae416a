// The score that each of the 13 categories gives the five dice.
#ifndef KUBO_RULES_CATEGORY_SCORING_H_
#define KUBO_RULES_CATEGORY_SCORING_H_

#include <cstdint>

#include "rules/category.h"
#include "rules/game_state.h"

namespace kubo {

// The score of `dice` in `category`: a condition that does not hold scores 0 (there
// are no joker rules). A die that has not been rolled (0) shows no face.
int16_t ScoreOf(const DiceSet& dice, Category category);

// Whether the five dice show one face.
bool IsFiveOfAKind(const DiceSet& dice);

}  // namespace kubo

#endif  // KUBO_RULES_CATEGORY_SCORING_H_
