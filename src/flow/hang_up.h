// What a signal that ends the run still does for the game on the board: a hang-up
// (SIGHUP) or a shutdown (SIGTERM) saves an unfinished game, as the quit dialog
// would, and records a finished game's final score; Ctrl-C and SIGQUIT keep nothing
// unless the player had already chosen to save.
#ifndef KUBO_FLOW_HANG_UP_H_
#define KUBO_FLOW_HANG_UP_H_

#include "context/program_context.h"

namespace kubo {

// Whether signal `signal_number` keeps a game in play (a hang-up or a shutdown).
bool KeepsGameInPlay(int signal_number);

// Does what ctx.game_progress still owes the game when signal `signal_number` ends
// the run: no screen, no key, no pause. A line below the board says what came of
// it, and under which save name, where the terminal is still there to show it.
// Never throws: a failed save is what that line reports, and the run ends as the
// signal asks either way.
void KeepGameAtEnd(ProgramContext& ctx, int signal_number);

}  // namespace kubo

#endif  // KUBO_FLOW_HANG_UP_H_
