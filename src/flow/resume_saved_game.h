// The saved-game check at sign-in: a quit game of the player comes back.
#ifndef KUBO_FLOW_RESUME_SAVED_GAME_H_
#define KUBO_FLOW_RESUME_SAVED_GAME_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Looks for a saved game of the player and, when one is found, shows "LOADING
// PREVIOUSLY SAVED GAME....", loads it, deletes its file and removes it from the index;
// goes on to the full board either way.
Step ResumeSavedGame(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_FLOW_RESUME_SAVED_GAME_H_
