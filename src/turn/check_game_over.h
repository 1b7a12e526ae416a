// The end of a game: when no category box is left open.
#ifndef KUBO_TURN_CHECK_GAME_OVER_H_
#define KUBO_TURN_CHECK_GAME_OVER_H_

#include "context/program_context.h"

namespace kubo {

// Returns false while a category box is still open. Otherwise ends the game: shows
// "THE GAME IS OVER !!", takes the final score into the high-score file, sets
// GameOver and returns true (the quit dialog follows).
bool CheckGameOver(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_CHECK_GAME_OVER_H_
