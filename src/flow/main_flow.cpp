// The step loop.
#include "flow/main_flow.h"

#include "core/end_requested.h"
#include "core/game_error.h"
#include "flow/keep_game.h"
#include "flow/step_table.h"

namespace kubo {

Step RunStep(Step step, Services& services, FlowState& flow) {
  const StepRow& row = RowOf(step);
  const Step next = InSection(row.section, [&] { return row.run(services, flow); });
  flow.game_progress = ProgressAfter(row.progress, flow.game_progress, flow.game);
  return next;
}

void RunFlow(Services& services, FlowState& flow) {
  Step step = Step::kStartUp;
  // The game as it stood when the running step began: what a failure keeps of it.
  GameState before_step = flow.game;
  try {
    while (step != Step::kEnd) {
      before_step = flow.game;
      step = RunStep(step, services, flow);
    }
  } catch (const EndRequested&) {
    // Signals are seen only in waits, so no score is half entered and no file half
    // written here.
    KeepGameAtEnd(services, flow.run.player_name, flow.run.contest, flow.game, flow.game_progress);
    throw;
  } catch (GameError& failure) {
    // Reported as ever, after the game in play is kept where it can be, with what came
    // of it. (RunStep turns every other exception into a GameError.)
    KeepGameAtFailure(services, flow.run.player_name, flow.run.contest, flow.game,
                      flow.game_progress, failure, before_step);
    throw;
  }
}

}  // namespace kubo
