// What an end of the run that no one chose still does for the game on the board. An
// end signal (a hang-up, a shutdown, Ctrl-C, Ctrl-\) or the end of the keyboard input
// saves an unfinished game, as the quit dialog would, and records a finished game's
// final score. A failure in the middle of a game saves it too, as it stood before the
// failed step, unless the failure is that of the player's own save.
#ifndef KUBO_FLOW_KEEP_GAME_H_
#define KUBO_FLOW_KEEP_GAME_H_

#include <string_view>

#include "core/game_error.h"
#include "flow/game_progress.h"
#include "flow/run_values.h"
#include "flow/services.h"
#include "rules/game_state.h"

namespace kubo {

// Does what `progress` still owes `game`, the game of `player_name` (its save, or the
// record of its final score in the contest), when an end signal ends the run, with no
// screen, key or pause, and says on a line below the board what came of it (under which
// name the game was saved, or why not) where the terminal is still there to show it. It
// never throws: a failed save is what that line reports, and the run ends as the signal
// asks either way. The services are all used: the console for the line, the rest for
// the files.
void KeepGameAtEnd(Services& services, std::string_view player_name, Contest& contest,
                   const GameState& game, GameProgress& progress);

// Does what `progress` still owes the game of `player_name` when `failure` ends the run,
// with no screen, and records on `failure` the outcome its report shows (the save's
// name or why it failed); nothing is owed outside a game. At the end of the keyboard
// input that is what a hang-up does for `game`. After any other failure of a game in
// play it is the save of `before_step`, the game as it stood when the failed step
// began, so nothing of that step is kept; a failure of the player's own save, and one
// after the last box, are reported as they are. The save is tried once and never
// throws.
void KeepGameAtFailure(Services& services, std::string_view player_name, Contest& contest,
                       const GameState& game, GameProgress& progress, GameError& failure,
                       const GameState& before_step);

}  // namespace kubo

#endif  // KUBO_FLOW_KEEP_GAME_H_
