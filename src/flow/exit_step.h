// The exit step: the last screen of every normal end.
#ifndef KUBO_FLOW_EXIT_STEP_H_
#define KUBO_FLOW_EXIT_STEP_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Clears the screen and ends the run.
Step ExitStep(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_FLOW_EXIT_STEP_H_
