// The file operations on a run's services and state, as the steps make them.
#include "support/run_files.h"

#include "core/game_error.h"
#include "core/sections.h"
#include "files/save_file.h"
#include "flow/game_end.h"
#include "flow/main_flow.h"
#include "turn/top_players_screen.h"

namespace kubo::testing {

void ReadBestScores(Services& services, FlowState& flow) {
  RunStep(Step::kBestScores, services, flow);
}

void UpdateHighScores(Services& services, FlowState& flow, double score) {
  // In the section of the end of a game, which runs them.
  InSection(section::kGame, [&] {
    if (RecordFinalScore(services.files, services.dates, flow.run.player_name, flow.run.contest,
                         score)) {
      OfferTopPlayers(services.console, services.files);
    }
  });
}

std::string SaveGame(Services& services, FlowState& flow) {
  return kubo::SaveGame(services.files, flow.run.player_name, flow.game, services.random,
                        services.dates.Today());
}

}  // namespace kubo::testing
