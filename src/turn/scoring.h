// Scoring the dice of a turn: the choice of category and game, which ends the rolling,
// and the score entered into the chosen box.
#ifndef KUBO_TURN_SCORING_H_
#define KUBO_TURN_SCORING_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Asks for a category key and a game until an open box is named, then hands on to
// the score; there is no way back to rolling. A key that is no category, and a box
// already used, are refused; Enter at either prompt asks for the category again; a
// wrong game key is ignored.
Step ChooseCategory(ProgramContext& ctx);

// Enters the score into the chosen open box, recomputes every total, draws the
// scored row with the totals, points and rolls left, and blanks the five dice; then
// the end of the game is checked.
Step ApplyScore(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_SCORING_H_
