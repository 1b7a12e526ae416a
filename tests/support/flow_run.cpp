// Running the whole flow for tests.
#include "support/flow_run.h"

#include "flow/error_screen.h"
#include "flow/main_flow.h"

namespace kubo::testing {

// A kept end status is named before the failure is looked at, and a failure without a location is
// written as location -1.
std::string FlowOutcome::Describe() const {
  if (end_status) return "ended by a signal, status " + std::to_string(*end_status);
  if (!failure) return "normal end";
  return "error value " + std::to_string(Number(failure->value())) + " at location " +
         std::to_string(failure->location().value_or(-1)) + " (" + failure->detail() + ")";
}

FlowOutcome RunWholeFlow(ProgramContext& ctx, const std::vector<std::string>& arguments) {
  FlowOutcome outcome;
  try {
    // Handlers are tried in order, so a GameError is kept as raised, and other standard exceptions
    // go through AsGameError before they are reported.
    RunFlow(ctx, arguments);
  } catch (const GameError& error) {
    outcome.failure = error;
    ReportFailure(ctx, error);
  } catch (const std::exception& error) {
    outcome.failure = AsGameError(error);
    ReportFailure(ctx, *outcome.failure);
  } catch (const EndRequested& end) {
    outcome.end_status = end.exit_status;
  }
  return outcome;
}

}  // namespace kubo::testing
