// What another game of the same run starts from.
#ifndef KUBO_RULES_ANOTHER_GAME_H_
#define KUBO_RULES_ANOTHER_GAME_H_

#include "rules/game_state.h"

namespace kubo {

// Clears the grand total, the QUINZOR counters and the point total of the game
// before; the sheet itself is reset by ResetSheet when the new game begins.
void ResetForAnotherGame(GameState& game);

}  // namespace kubo

#endif  // KUBO_RULES_ANOTHER_GAME_H_
