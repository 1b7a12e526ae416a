// The test loop over the turn's steps.
#include "support/turn_driver.h"

#include <optional>

#include "core/game_error.h"
#include "flow/main_flow.h"

namespace kubo::testing {
namespace {

// The steps of the turn; the driver stops at any other.
bool IsTurnStep(Step step) {
  switch (step) {
    case Step::kFullRedraw:
    case Step::kResumeTurn:
    case Step::kContinueTurn:
    case Step::kCommandPrompt:
    case Step::kChooseDice:
    case Step::kChooseCategory:
    case Step::kApplyScore:
      return true;
    default:
      return false;
  }
}

std::optional<Step> RunTurnStep(ProgramContext& ctx, Step step) {
  if (!IsTurnStep(step)) return std::nullopt;
  return RunStep(step, ctx, {});
}

}  // namespace

TurnRun RunTurnSteps(ProgramContext& ctx, Step start) {
  TurnRun run{start, false, {}};
  for (;;) {
    std::optional<Step> next;
    try {
      next = RunTurnStep(ctx, run.next);
    } catch (const GameError& error) {
      // The scripted terminal ends its input with a device error.
      if (error.value() != ErrorValue::kDeviceIoError) throw;
      run.keys_ran_out = true;
      run.steps.push_back(run.next);
      return run;
    }
    if (!next) return run;
    run.steps.push_back(run.next);
    run.next = *next;
  }
}

}  // namespace kubo::testing
