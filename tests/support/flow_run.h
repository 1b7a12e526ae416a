// Runs the whole flow of screens for a test as the program does: from start-up with
// the configuration file's name, and a failure ends on the report that the handling
// in force chooses.
#ifndef KUBO_TESTS_SUPPORT_FLOW_RUN_H_
#define KUBO_TESTS_SUPPORT_FLOW_RUN_H_

#include <optional>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "core/game_error.h"

namespace kubo::testing {

struct FlowOutcome {
  std::optional<GameError> failure;  // empty when the run ended normally
  std::optional<int> end_status;     // 128 plus the signal that ended the run

  bool ended_normally() const { return !failure.has_value() && !end_status.has_value(); }
  // "value at location", for messages of failed expectations.
  std::string Describe() const;
};

// Runs RunFlow over a test's context; a failure is reported on its screen as the
// program would report it, and an end signal's status is kept.
FlowOutcome RunWholeFlow(ProgramContext& ctx,
                         const std::vector<std::string>& arguments = {"KUBOLAN.CFG"});

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_FLOW_RUN_H_
