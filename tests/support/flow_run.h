// Runs the whole flow of screens for a test as the program does: from start-up with
// the configuration file's name, and a failure ends on the report that the handling
// in force chooses.
#ifndef KUBO_TESTS_SUPPORT_FLOW_RUN_H_
#define KUBO_TESTS_SUPPORT_FLOW_RUN_H_

#include <optional>
#include <string>
#include <vector>

#include "core/game_error.h"
#include "flow/flow_state.h"
#include "flow/services.h"
#include "support/test_context.h"

namespace kubo::testing {

struct FlowOutcome {
  std::optional<GameError> failure;  // empty when the run ended normally
  std::optional<int> end_status;     // 128 plus the signal that ended the run

  bool ended_normally() const { return !failure.has_value() && !end_status.has_value(); }
  // "value at location", for messages of failed expectations.
  std::string Describe() const;
};

// Runs RunFlow with `arguments` over a test's services and state; a failure is reported
// on its screen as the program would report it, and an end signal's status is kept.
FlowOutcome RunWholeFlow(Services& services, FlowState& flow,
                         const std::vector<std::string>& arguments = {"KUBOLAN.CFG"});

// The same over a test's context or game.
inline FlowOutcome RunWholeFlow(TestContext& t,
                                const std::vector<std::string>& arguments = {"KUBOLAN.CFG"}) {
  return RunWholeFlow(t.services, t.flow, arguments);
}
inline FlowOutcome RunWholeFlow(TestGame& game,
                                const std::vector<std::string>& arguments = {"KUBOLAN.CFG"}) {
  return RunWholeFlow(game.services, game.flow, arguments);
}

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_FLOW_RUN_H_
