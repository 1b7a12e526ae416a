// How a failure ends the program: the error screen once the first existence probe
// has put it in force, the short fatal-error report before that.
#ifndef KUBO_FLOW_ERROR_SCREEN_H_
#define KUBO_FLOW_ERROR_SCREEN_H_

#include <string_view>

#include "core/game_error.h"
#include "files/file_layer.h"
#include "flow/failure_handling.h"
#include "flow/game_progress.h"
#include "terminal/console.h"

namespace kubo {

// The exit status of a run that ended on a failure.
inline constexpr int kFailureExitStatus = 1;

// Draws the error screen with the failure's section and error value, in the colours
// last set, without waiting for a key. Below the apology, each on the first of rows 21
// to 23 still free: for the failure of a file a line naming it and the cause, followed
// by "; run kubolan --check-files" where that fits in the line; `not_written`, what the
// failure kept from the files; and the failure's outcome, what came of the game in play,
// broken at blanks over the rows left.
void ErrorScreen(Console& console, const GameError& error, std::string_view not_written = {});

// Writes the short report of a failure at the cursor, its message and its section when
// that is not 0, without waiting for a key.
void FatalErrorReport(Console& console, const GameError& error);

// Ends the run on a failure: drops every open file (a half-written one leaves the old
// file as it was), shows the report `handling` asks for (saying what was not written
// when the wait for the directory's lock ran out on a finished game's score or the
// player's save, as `progress` tells), sends the screen to the terminal and returns the
// exit status.
int ReportFailure(Console& console, FileLayer& files, FailureHandling handling,
                  GameProgress progress, const GameError& error);

}  // namespace kubo

#endif  // KUBO_FLOW_ERROR_SCREEN_H_
