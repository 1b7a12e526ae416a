// The end of a game: when no category box is left open, "THE GAME IS OVER !!", the
// final score into the high-score file and, for a player on the roster, its record
// into the upload file, then the top-players offer.
#ifndef KUBO_TURN_GAME_END_H_
#define KUBO_TURN_GAME_END_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// After a score: the next turn while a category box is open, otherwise EndGame and
// the quit dialog, which passes straight on to the play-again question.
Step CheckGameOver(ProgramContext& ctx);

// Shows "THE GAME IS OVER !!" for 3 seconds, records the game's final score
// (RecordFinalScore) and offers the top-players list when the high-score file was
// rewritten.
void EndGame(ProgramContext& ctx);

// Enters `final_score` for player_name in the high-score file and, when that rewrites
// it, the game's upload record, both together through the intent file under one
// taking of the directory's lock (given back on return, before any question waits for
// a key); true when the high-score file was rewritten.
bool RecordFinalScore(ProgramContext& ctx, double final_score);

}  // namespace kubo

#endif  // KUBO_TURN_GAME_END_H_
