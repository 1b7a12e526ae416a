// The flow of screens from launch to exit, run as one loop over named steps.
#ifndef KUBO_FLOW_MAIN_FLOW_H_
#define KUBO_FLOW_MAIN_FLOW_H_

#include <string>
#include <vector>

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Runs one step in its section (SectionOf) and returns the step that follows it: a
// failure leaving the step carries that section unless an operation inside it recorded
// its own.
Step RunStep(Step step, ProgramContext& ctx, const std::vector<std::string>& arguments);

// Runs the steps from start-up until the run is over, doing first, after a signal, at
// the end of the keyboard input or after a failure, what the game in play is owed (it
// is saved); a failure leaves as GameError with what came of the game as its outcome,
// a signal that ends the program as EndRequested.
void RunFlow(ProgramContext& ctx, const std::vector<std::string>& arguments);

}  // namespace kubo

#endif  // KUBO_FLOW_MAIN_FLOW_H_
