// Counting the faces of the dice.
#include "rules/face_counts.h"

#include "console/game_error.h"

namespace kubo {
namespace {

constexpr int kCountSection = 999;

}  // namespace

void CountFaces(GameState& game) {
  InSection(kCountSection, [&] {
    game.face_counts.fill(0);
    for (int16_t face : game.dice_set) {
      // A die that has not been rolled (0) shows no face.
      if (face >= 1 && face <= 6) ++game.face_counts[face - 1];
    }
  });
}

}  // namespace kubo
