// The final score and the upload record of a finished game.
#include "turn/record_final_score.h"

#include <string>

#include "files/high_score_file.h"
#include "files/upload_file.h"

namespace kubo {

bool RecordFinalScore(ProgramContext& ctx) {
  const DirectoryLock lock = ctx.files.LockDirectory();
  if (!UpdateHighScores(ctx.files, ctx.run.player_name, ctx.game.final_score)) return false;
  AppendGameUploadRecord(ctx);
  return true;
}

void AppendGameUploadRecord(ProgramContext& ctx) {
  if (ctx.run.roster_count == 0 || !OnRoster(ctx.run.roster, ctx.run.player_name)) return;
  const std::string record = BuildUploadRecord(ctx.dates.Today(), ctx.run.player_name,
                                               ctx.game.final_score, ctx.run.upload_key);
  ctx.run.upload_record_count = AppendUploadRecord(ctx.files, ctx.run.upload_file_name, record);
}

}  // namespace kubo
