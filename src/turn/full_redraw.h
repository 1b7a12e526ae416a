// The step that repaints the whole board from the game state and goes back into play.
#ifndef KUBO_TURN_FULL_REDRAW_H_
#define KUBO_TURN_FULL_REDRAW_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Draws the board with the run's best scores, the whole sheet, rolls left and the
// dice rolled so far, then resumes the turn.
Step FullRedraw(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_FULL_REDRAW_H_
