// The file operations on a program context, as the steps make them.
#include "support/context_files.h"

#include "core/game_error.h"
#include "core/sections.h"
#include "files/high_score_file.h"
#include "files/save_file.h"
#include "turn/game_end.h"
#include "turn/top_players_screen.h"

namespace kubo::testing {

void ReadBestScores(ProgramContext& ctx) {
  const BestScoreTexts best = kubo::ReadBestScores(ctx.files, ctx.run.player_name);
  ctx.run.top_score_text = best.top_score;
  if (best.personal_best) ctx.run.personal_best_text = *best.personal_best;
}

void UpdateHighScores(ProgramContext& ctx) {
  // In the section of the end of a game, which runs them.
  InSection(section::kGame, [&] {
    if (RecordFinalScore(ctx)) OfferTopPlayers(ctx.console, ctx.files);
  });
}

std::string SaveGame(ProgramContext& ctx) {
  return kubo::SaveGame(ctx.files, ctx.run.player_name, ctx.game, ctx.random, ctx.dates.Today());
}

}  // namespace kubo::testing
