// The flow of screens from launch to exit, run as one loop over named steps.
#ifndef KUBO_FLOW_MAIN_FLOW_H_
#define KUBO_FLOW_MAIN_FLOW_H_

#include "flow/flow_state.h"
#include "flow/services.h"
#include "turn/step.h"

namespace kubo {

// Runs one step as its row of the step table says: its function in its section, so that
// a failure leaving the step carries that section unless an operation inside it
// recorded its own, and then its mark on the game's progress. Returns the step that
// follows it.
Step RunStep(Step step, Services& services, FlowState& flow);

// Runs the steps from start-up (with flow.run.arguments) until the run is over, doing
// first, after a signal, at the end of the keyboard input or after a failure, what the
// game in play is owed (it is saved); a failure leaves as GameError with what came of
// the game as its outcome, a signal that ends the program as EndRequested.
void RunFlow(Services& services, FlowState& flow);

}  // namespace kubo

#endif  // KUBO_FLOW_MAIN_FLOW_H_
