// The saved-game check at sign-in: a quit game of the player comes back.
#ifndef KUBO_FLOW_RESUME_SAVED_GAME_H_
#define KUBO_FLOW_RESUME_SAVED_GAME_H_

#include <string_view>

#include "files/file_layer.h"
#include "flow/game_progress.h"
#include "rules/game_state.h"
#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// Looks for a saved game of `player_name` and, when one is found, shows "LOADING
// PREVIOUSLY SAVED GAME....", loads it into `game`, deletes its file and removes it
// from the index, the game in play from then on (`progress`); goes on to the full
// board either way.
Step ResumeSavedGame(Console& console, FileLayer& files, std::string_view player_name,
                     GameState& game, GameProgress& progress);

}  // namespace kubo

#endif  // KUBO_FLOW_RESUME_SAVED_GAME_H_
