// The flow of screens from launch to exit, run as one loop over named steps.
#ifndef KUBO_FLOW_MAIN_FLOW_H_
#define KUBO_FLOW_MAIN_FLOW_H_

#include <string>
#include <vector>

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Runs one step and returns the step that follows it. A failure leaving the step
// carries the step's section (SectionOf) unless an operation inside it recorded its own.
Step RunStep(Step step, ProgramContext& ctx, const std::vector<std::string>& arguments);

// Runs the steps from start-up until the run is over. Failures leave it as
// GameError; a signal that ends the program as EndRequested. After a signal and at
// the end of the keyboard input, what the game in play is owed (a hang-up saves it)
// is done first; the end of the keyboard input leaves as KeyboardInputEnded naming
// what came of it.
void RunFlow(ProgramContext& ctx, const std::vector<std::string>& arguments);

}  // namespace kubo

#endif  // KUBO_FLOW_MAIN_FLOW_H_
