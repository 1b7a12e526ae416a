// Entering a finished game's score with its record.
#include "files/final_score.h"

#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/score_intent.h"
#include "files/shared_change.h"
#include "files/upload_file.h"

namespace kubo {

FinalScoreEntered EnterFinalScore(FileLayer& files, std::string_view player, double score,
                                  const std::optional<UploadAppend>& upload) {
  // One file, one rename: nothing can come between.
  if (!upload) return FinalScoreEntered{UpdateHighScores(files, player, score), std::nullopt};
  // Once its intent is in place the score is entered, whatever comes: a lock lost after
  // it only lets whoever takes the lock next (this game, taking it again) finish it.
  std::optional<FinalScoreEntered> entered;
  return ChangeSharedFiles(files, [&]() -> FinalScoreEntered {
    if (entered) return *entered;
    // Held from the table's read to the last write, so that no other game's entry or
    // record is lost in between.
    const std::optional<HighScoreTable> table = TableWithScore(files, player, score);
    if (!table) return {};
    ScoreIntent intent;
    intent.high_scores = HighScoreFileText(*table);
    intent.upload_file = upload->file_name;
    intent.record = upload->record;
    // Opened for writing too, so that an upload file the game cannot write stops it
    // here, before either file changes; nothing is written to it yet. So does a
    // high-score file the game cannot write.
    files.RequireWritable(kHighScoreFileName);
    files.OpenRecordFile(upload->file_name);
    intent.record_number = NextRecordNumber(files.RecordFileLength(), upload->file_name);
    files.Abandon();
    files.ReplaceFile(kIntentFileName, IntentFileText(intent));
    entered = FinalScoreEntered{true, intent.record_number};
    entered->record_number = ApplyScoreIntent(files, intent, false);
    return *entered;
  });
}

}  // namespace kubo
