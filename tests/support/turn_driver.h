// Runs the steps of a turn for tests, as the flow's loop would, until a step outside
// the turn comes up or the scripted keys run out.
#ifndef KUBO_TESTS_SUPPORT_TURN_DRIVER_H_
#define KUBO_TESTS_SUPPORT_TURN_DRIVER_H_

#include <vector>

#include "flow/flow_state.h"
#include "flow/services.h"
#include "turn/step.h"

namespace kubo::testing {

struct TurnRun {
  Step next;  // the first step outside the turn, or the step that was
              // waiting for a key when the keys ran out
  bool keys_ran_out;
  std::vector<Step> steps;  // every step run, in order
};

// Runs from `start`: the full redraw, ResumeTurn, ContinueTurn, CommandPrompt,
// ChooseDice, ChooseCategory and ApplyScore are run; any other step ends the run.
TurnRun RunTurnSteps(Services& services, FlowState& flow, Step start);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_TURN_DRIVER_H_
