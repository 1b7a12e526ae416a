// The faces of the five dice and the score that a category key gives them.
#ifndef KUBO_RULES_CATEGORY_SCORING_H_
#define KUBO_RULES_CATEGORY_SCORING_H_

#include <cstdint>
#include <string_view>

#include "rules/game_state.h"

namespace kubo {

// Recomputes face_counts from dice_set: how many dice show each face 1 to 6.
void CountFaces(GameState& game);

// The count of `face` (1 to 6) in the last CountFaces.
inline int FaceCount(const GameState& game, int face) { return game.face_counts[face - 1]; }

// The sheet row (1 to 13) of a category key of "123456789ABCD", or 0 for any other text.
int CategoryRowOfKey(std::string_view key);

// The score of `dice` in category row `row` (1 to 13): a condition that does not hold,
// or a row that is no category, scores 0 (there are no joker rules).
int16_t ScoreOf(const DiceSet& dice, int row);

// Sets turn_score from category_row and dice_set (recounting face_counts), as ScoreOf.
void ScoreCategory(GameState& game);

}  // namespace kubo

#endif  // KUBO_RULES_CATEGORY_SCORING_H_
