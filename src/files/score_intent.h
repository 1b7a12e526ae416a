// The intent file ("KUBOLAN.PND") of a finished game: its two changes, the new
// high-score table and the upload record with the position it takes, written whole
// under the directory's lock before either change is made, and removed once both are
// made and on the disk. A game cut short between them (a full disk, a kill, a power
// loss) leaves the file; whoever takes the lock next finishes it before anything else,
// so the score and its record change together.
//
// The file is a text file of the game's form: the upload file's name, the record's
// number (its NumberText and a blank) and the 74-byte record, each on a line of its
// own, then the new high-score file's bytes to the end of the file:
//
//   1234.UPL
//    3
//   1221ALICE                          250      ...
//   ALICE                         , 250
//   ...
#ifndef KUBO_FILES_SCORE_INTENT_H_
#define KUBO_FILES_SCORE_INTENT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_layer.h"

namespace kubo {

// A finished game's change of the two files.
struct ScoreIntent {
  std::string upload_file;    // the upload file's name, "1234.UPL"
  int16_t record_number = 0;  // where the record goes, from 1
  std::string record;         // the upload record, 74 bytes
  std::string high_scores;    // the whole new high-score file
};

// The intent file's bytes.
std::string IntentFileText(const ScoreIntent& intent);

// The intent the file's bytes hold; anything but what IntentFileText writes (an upload
// file name with a directory in it, a record of another length, a number outside 1 to
// 32767) fails with 5, naming the file.
ScoreIntent ParseIntentFile(std::string_view bytes);

// The intent a game left pending in the game directory, read as it stands (the caller
// holds the lock, or reads for a report); nothing when there is none.
std::optional<ScoreIntent> ReadPendingScore(FileLayer& files);

// Under the directory's lock, at its outermost taking: finishes a pending intent, if
// there is one, writing the table unless it is the new one already, appending the
// record unless the same bytes stand at its position (a file shortened meanwhile gets
// it right after its records) and removing the file; a failure, in the section of a
// game's end (20) whichever step took the lock, leaves it for the next taking.
void FinishPendingScore(FileLayer& files);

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
// upload file holds, under one taking of the directory's lock. With a record the two
// changes go through the intent file: it is written first (a failure there, a full
// disk say, changes neither file), then the table, then the record; a failure after
// the intent leaves it for the next game to finish.
FinalScoreEntered EnterFinalScore(FileLayer& files, std::string_view player, double score,
                                  const std::optional<UploadAppend>& upload);

}  // namespace kubo

#endif  // KUBO_FILES_SCORE_INTENT_H_
