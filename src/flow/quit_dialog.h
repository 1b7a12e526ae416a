// The quit and save dialog in the message panel, and the way a finished game leaves
// the turn loop.
#ifndef KUBO_FLOW_QUIT_DIALOG_H_
#define KUBO_FLOW_QUIT_DIALOG_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// With the game over, goes straight on to the after-game step; otherwise asks whether
// to quit (no: back to the command prompt with the same dice) and whether to save the
// game for the player's next sign-in.
Step QuitDialog(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_FLOW_QUIT_DIALOG_H_
