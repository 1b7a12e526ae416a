// The end of a game: when no category box is left open, "THE GAME IS OVER !!", the
// final score into the high-score file and, for a player on the roster, its record
// into the upload file, then the top-players offer.
#ifndef KUBO_FLOW_GAME_END_H_
#define KUBO_FLOW_GAME_END_H_

#include <string_view>

#include "core/date_source.h"
#include "files/file_layer.h"
#include "flow/game_progress.h"
#include "flow/run_values.h"
#include "rules/game_state.h"
#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// After a score: the next turn while a category box is open, otherwise EndGame and
// the quit dialog, which passes straight on to the play-again question.
Step CheckGameOver(Console& console, FileLayer& files, DateSource& dates,
                   std::string_view player_name, Contest& contest, const GameState& game,
                   GameProgress& progress);

// Shows "THE GAME IS OVER !!" for 3 seconds, records the final score of `game` for
// `player_name` (RecordFinalScore), after which an end signal owes the game nothing
// (`progress`), and offers the top-players list when the high-score file was rewritten.
void EndGame(Console& console, FileLayer& files, DateSource& dates, std::string_view player_name,
             Contest& contest, const GameState& game, GameProgress& progress);

// Enters `final_score` for `player_name` in the high-score file and, when that rewrites
// it and the player is on the contest's roster, the game's upload record dated today,
// both together through the intent file under one taking of the directory's lock (given
// back on return, before any question waits for a key); the contest's record count
// follows the upload file. True when the high-score file was rewritten.
bool RecordFinalScore(FileLayer& files, DateSource& dates, std::string_view player_name,
                      Contest& contest, double final_score);

}  // namespace kubo

#endif  // KUBO_FLOW_GAME_END_H_
