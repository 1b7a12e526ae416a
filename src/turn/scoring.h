// Scoring the dice of a turn: the choice of category and game, which ends the rolling,
// and the score entered into the chosen box.
#ifndef KUBO_TURN_SCORING_H_
#define KUBO_TURN_SCORING_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Asks for a category key and a game until an open box is named, then hands its score
// on (turn.turn_score) to the score's entry with no way back to rolling, refusing a key
// that is no category and a box already used, asking for the category again after
// Enter at either prompt and ignoring a wrong game key.
Step ChooseCategory(ProgramContext& ctx);

// Enters the score handed on into its box, draws the scored row with the totals (shown
// from now on), points and rolls left, and blanks the five dice; then the end of the
// game is checked.
Step ApplyScore(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_SCORING_H_
