// The file operations on a program context, as the steps make them.
#include "support/context_files.h"

#include "core/game_error.h"
#include "core/sections.h"
#include "files/save_file.h"
#include "flow/main_flow.h"
#include "turn/game_end.h"
#include "turn/top_players_screen.h"

namespace kubo::testing {

void ReadBestScores(ProgramContext& ctx) { RunStep(Step::kBestScores, ctx, {}); }

void UpdateHighScores(ProgramContext& ctx, double score) {
  // In the section of the end of a game, which runs them.
  InSection(section::kGame, [&] {
    if (RecordFinalScore(ctx, score)) OfferTopPlayers(ctx.console, ctx.files);
  });
}

std::string SaveGame(ProgramContext& ctx) {
  return kubo::SaveGame(ctx.files, ctx.run.player_name, ctx.game, ctx.random, ctx.dates.Today());
}

}  // namespace kubo::testing
