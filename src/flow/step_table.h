// The step table: one row for each step, with its name, its section (the location
// number of a failure that leaves the step, unless an operation inside it recorded its
// own), what its end does to the game's progress, and its function called with the
// arguments it names, taken from the run's services and the step loop's state. The
// loop's dispatch, the sections and the progress are all read from this table; the
// Step enumeration (turn/step.h) is the one other list of the steps.
#ifndef KUBO_FLOW_STEP_TABLE_H_
#define KUBO_FLOW_STEP_TABLE_H_

#include <cstdint>

#include "flow/flow_state.h"
#include "flow/game_progress.h"
#include "flow/services.h"
#include "turn/step.h"

namespace kubo {

struct StepRow {
  Step step;
  int32_t section;
  ProgressMark progress;
  // Runs the step's function on the parts of `services` and `flow` it names, keeps in
  // `flow` what the function handed on, and returns the step that follows.
  Step (*run)(Services& services, FlowState& flow);
};

// The row of `step`.
const StepRow& RowOf(Step step);

}  // namespace kubo

#endif  // KUBO_FLOW_STEP_TABLE_H_
