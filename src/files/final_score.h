// A finished game's score entered in the high-score file with its upload record: the
// two changes together through the intent file (files/score_intent.h).
#ifndef KUBO_FILES_FINAL_SCORE_H_
#define KUBO_FILES_FINAL_SCORE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_layer.h"

namespace kubo {

// The upload record of a finished game, for the upload file `file_name`.
struct UploadAppend {
  std::string file_name;
  std::string record;
};

// What EnterFinalScore did.
struct FinalScoreEntered {
  bool entered = false;                  // the high-score file was rewritten
  std::optional<int16_t> record_number;  // the record's number, when one was appended
};

// Enters a finished game's `score` for `player` as UpdateHighScores does and, when the
// table is rewritten and `upload` is given, appends the record after the records the
// upload file holds, as one change of the shared files. With a record the two changes
// go through the intent file: it is written first (a failure there, a full disk say,
// changes neither file; so does a high-score or upload file that may not be written,
// found before), then the table, then the record; a failure after the intent leaves it
// for the next game to finish.
FinalScoreEntered EnterFinalScore(FileLayer& files, std::string_view player, double score,
                                  const std::optional<UploadAppend>& upload);

}  // namespace kubo

#endif  // KUBO_FILES_FINAL_SCORE_H_
