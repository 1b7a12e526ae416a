// The test loop over the turn's steps.
#include "support/turn_driver.h"

#include <optional>

#include "console/game_error.h"
#include "rules/apply_score.h"
#include "rules/category_choice.h"
#include "rules/command_prompt.h"
#include "rules/dice_choice.h"
#include "rules/full_redraw_step.h"
#include "rules/turn_loop.h"

namespace kubo::testing {
namespace {

std::optional<Step> RunStep(ProgramContext& ctx, Step step) {
  switch (step) {
    case Step::kFullRedraw:
      return FullRedrawStep(ctx);
    case Step::kResumeTurn:
      return ResumeTurn(ctx);
    case Step::kContinueTurn:
      return ContinueTurn(ctx);
    case Step::kCommandPrompt:
      return CommandPrompt(ctx);
    case Step::kChooseDice:
      return ChooseDice(ctx);
    case Step::kChooseCategory:
      return ChooseCategory(ctx);
    case Step::kApplyScore:
      return ApplyScore(ctx);
    default:
      return std::nullopt;
  }
}

}  // namespace

TurnRun RunTurnSteps(ProgramContext& ctx, Step start) {
  TurnRun run{start, false, {}};
  for (;;) {
    std::optional<Step> next;
    try {
      next = RunStep(ctx, run.next);
    } catch (const GameError& error) {
      // The scripted terminal ends its input with a device error.
      if (error.value() != error_value::kDeviceIoError) throw;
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
