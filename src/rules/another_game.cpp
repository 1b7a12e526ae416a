// The values another game starts from.
#include "rules/another_game.h"

namespace kubo {

void ResetForAnotherGame(GameState& game) {
  game.grand_total = 0;
  game.extra_quinzors = 0;
  game.quinzor_state = 0;
  game.total_points = 0;
}

}  // namespace kubo
