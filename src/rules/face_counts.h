// The face counts of the five dice.
#ifndef KUBO_RULES_FACE_COUNTS_H_
#define KUBO_RULES_FACE_COUNTS_H_

#include "rules/game_state.h"

namespace kubo {

// Recomputes FaceCounts from the DiceSet: how many dice show each face 1 to 6.
void CountFaces(GameState& game);

// The count of `face` (1 to 6) in the last CountFaces.
inline int FaceCount(const GameState& game, int face) { return game.face_counts[face - 1]; }

}  // namespace kubo

#endif  // KUBO_RULES_FACE_COUNTS_H_
