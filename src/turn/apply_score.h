// The step that enters the turn's score and shows it on the board.
#ifndef KUBO_TURN_APPLY_SCORE_H_
#define KUBO_TURN_APPLY_SCORE_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Enters the score into the chosen open box, recomputes every total, draws the
// scored row with the totals, points and rolls left, and blanks the five dice; then
// the end of the game is checked.
Step ApplyScore(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_APPLY_SCORE_H_
