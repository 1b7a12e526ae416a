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

// Does what ctx.game_progress still owes the game when signal `signal_number` ends
// the run: no screen, no key, no pause. A line below the board says what came of
// it, and under which save name, where the terminal is still there to show it.
// Never throws: a failed save is what that line reports, and the run ends as the
// signal asks either way.
void KeepGameAtEnd(ProgramContext& ctx, int signal_number);

// Does what ctx.game_progress still owes the game when the keyboard input has ended,
// as a hang-up would, with no screen. Returns the failure to report: `ended`, with
// the line that names the save or says why it failed; outside a game, `ended` as it
// is. Never throws.
KeyboardInputEnded KeepGameAtInputEnd(ProgramContext& ctx, const KeyboardInputEnded& ended);

}  // namespace kubo

#endif  // KUBO_FLOW_HANG_UP_H_
