// The final score and the upload record of a finished game.
#include "turn/record_final_score.h"

#include <optional>
#include <string>

#include "core/sections.h"
#include "files/score_intent.h"
#include "files/upload_file.h"

namespace kubo {

// Enters a finished game's score in its files. For a player on the roster, RecordFinalScore builds
// the upload record first and passes it on with the score, so that EnterFinalScore has both in one
// call; for others upload stays empty. AppendGameUploadRecord makes the same roster test but
// appends the record by itself. Both read final_score, so it must be set before either runs.
bool RecordFinalScore(ProgramContext& ctx) {
  return InSection(section::kRecordFinalScore, [&] {
    std::optional<UploadAppend> upload;
    if (ctx.run.roster_count != 0 && OnRoster(ctx.run.roster, ctx.run.player_name)) {
      upload = UploadAppend{ctx.run.upload_file_name,
                            BuildUploadRecord(ctx.dates.Today(), ctx.run.player_name,
                                              ctx.game.final_score, ctx.run.upload_key)};
    }
    const FinalScoreEntered done =
        EnterFinalScore(ctx.files, ctx.run.player_name, ctx.game.final_score, upload);
    // With no record number returned, the run keeps the count it had.
    if (done.record_number) ctx.run.upload_record_count = *done.record_number;
    return done.entered;
  });
}

void AppendGameUploadRecord(ProgramContext& ctx) {
  InSection(section::kAppendGameUploadRecord, [&] {
    if (ctx.run.roster_count == 0 || !OnRoster(ctx.run.roster, ctx.run.player_name)) return;
    const std::string record = BuildUploadRecord(ctx.dates.Today(), ctx.run.player_name,
                                                 ctx.game.final_score, ctx.run.upload_key);
    ctx.run.upload_record_count = AppendUploadRecord(ctx.files, ctx.run.upload_file_name, record);
  });
}

}  // namespace kubo
