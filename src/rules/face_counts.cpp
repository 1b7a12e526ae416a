// Counting the faces of the dice.
#include "rules/face_counts.h"

namespace kubo {

void CountFaces(GameState& game) {
  game.face_counts.fill(0);
  for (int16_t face : game.dice_set) {
    // A die that has not been rolled (0) shows no face.
    if (face >= 1 && face <= 6) ++game.face_counts[face - 1];
  }
}

}  // namespace kubo
