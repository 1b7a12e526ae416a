// The intent file of a finished game ("KUBOLAN.PND"): its two changes, the new
// high-score table and the upload record with the position it takes, written whole
// under the directory's lock before either change is made, marked done once both are
// on the disk, then removed (files/intent_file.h). A game cut short between them (a
// full disk, a kill, a power loss) leaves the file; whoever takes the lock next
// finishes it before anything else, so the score and its record change together, and
// the record is written once: a done intent is only removed.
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
#include "files/upload_key.h"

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

// The intent the file's bytes hold; anything but what IntentFileText writes (an empty
// file, an upload file name with a directory in it, a record of another length, a
// number outside 1 to 32767) fails with 62 or 5, naming the file.
ScoreIntent ParseIntentFile(std::string_view bytes);

// What must hold of an intent before anything in it is applied, beyond its form: it
// names the upload file `upload_file_name` (the run's), its record passes that file's
// check with `key`, and its table reads whole as a table the board can show
// (ReadCheckedHighScoreTable). Fails naming the intent file (the table's own failure
// for the table).
void CheckScoreIntent(const ScoreIntent& intent, std::string_view upload_file_name,
                      const UploadKey& key);

// The intent a game left pending in the game directory, read as it stands (the caller
// holds the lock, or reads for a report); nothing when there is none.
std::optional<ScoreIntent> ReadPendingScore(FileLayer& files);

// Makes both changes of `intent`, comparing the table with the file first only when
// it may have been written already (`table_may_be_written`), appending the record
// unless the same bytes stand at its position (a file shortened meanwhile gets it
// right after its records), then closes the intent; returns the record's number.
int16_t ApplyScoreIntent(FileLayer& files, const ScoreIntent& intent, bool table_may_be_written);

// Under the directory's lock: removes a done intent, and finishes a pending one that
// passes ParseIntentFile and CheckScoreIntent against the run's `upload_file_name` and
// `key` (ApplyScoreIntent); one that does not is moved aside with nothing applied. A
// failure, in the section of a game's end (20) whichever step took the lock, leaves
// it for the next taking. Without an upload file name (a layer that knows no run's
// configuration) a pending intent is left as it stands.
void FinishPendingScore(FileLayer& files, std::string_view upload_file_name, const UploadKey& key);

}  // namespace kubo

#endif  // KUBO_FILES_SCORE_INTENT_H_
