// What an end of the run that no one chose still does for the game on the board. A
// hang-up (SIGHUP), a shutdown (SIGTERM) or the end of the keyboard input saves an
// unfinished game, as the quit dialog would; every end signal finishes a save the
// player chose and records a finished game's final score; Ctrl-C and SIGQUIT give up
// an unfinished game that the player did not choose to save.
#ifndef KUBO_FLOW_HANG_UP_H_
#define KUBO_FLOW_HANG_UP_H_

#include "context/program_context.h"
#include "terminal/keyboard_input_ended.h"

namespace kubo {

// Whether signal `signal_number` keeps an unfinished game (a hang-up or a shutdown).
bool KeepsGameInPlay(int signal_number);

// Does what ctx.game_progress still owes the game when signal `signal_number` ends the
// run, with no screen, key or pause, and says on a line below the board what came of it
// (under which name the game was saved, or why not) where the terminal is still there
// to show it. It never throws: a failed save is what that line reports, and the run
// ends as the signal asks either way.
void KeepGameAtEnd(ProgramContext& ctx, int signal_number);

// Does what ctx.game_progress still owes the game when the keyboard input has ended, as
// a hang-up would, with no screen, and returns the failure to report without throwing:
// `ended` with the line that names the save or says why it failed, or outside a game
// `ended` as it is.
KeyboardInputEnded KeepGameAtInputEnd(ProgramContext& ctx, const KeyboardInputEnded& ended);

}  // namespace kubo

#endif  // KUBO_FLOW_HANG_UP_H_
