// What the step loop keeps across the steps of one run: the run's values, the failure
// handling in force, the game on the board with what the board shows of its totals
// and how far the game has got, and what a step of the turn hands on to a later one.
// The step table (flow/step_table.h) hands each step the parts it names; nothing of it
// is global.
#ifndef KUBO_FLOW_FLOW_STATE_H_
#define KUBO_FLOW_FLOW_STATE_H_

#include <cstdint>
#include <optional>

#include "board/score_sheet_view.h"
#include "flow/failure_handling.h"
#include "flow/file_layer_hooks.h"
#include "flow/game_progress.h"
#include "flow/run_values.h"
#include "flow/services.h"
#include "rules/game_state.h"
#include "rules/score_effects.h"

namespace kubo {

struct FlowState {
  // While the state lives, the run's file layer shows a long wait for the lock on the
  // run's console and checks a pending score intent against the run's upload file.
  explicit FlowState(Services& services)
      : file_layer_hooks(services.console, services.files, run.contest) {}

  RunValues run;
  FailureHandling failure_handling = FailureHandling::kNone;
  GameState game;
  // A state of the board's view of the game, kept with the game while it is on the
  // board: reset with the sheet, open until the game's first score.
  TotalsOnBoard totals_on_board = TotalsOnBoard::kOpen;
  GameProgress game_progress = GameProgress::kNone;  // what an end signal still owes it

  // What a step of the turn hands on to a later one: the command prompt's and the quit
  // dialog's word that the steps after them only show something, for ResumeTurn; the
  // number of dice the command prompt asked to change, for ChooseDice; and the category
  // choice's box and score, for ApplyScore.
  bool redisplay_only = false;
  int16_t change_count = 0;
  std::optional<TurnScore> turn_score;

  FileLayerHooks file_layer_hooks;  // after run, whose contest it refers to
};

}  // namespace kubo

#endif  // KUBO_FLOW_FLOW_STATE_H_
