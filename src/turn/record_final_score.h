// The files of a finished game: its final score into the high-score file and, for a
// player on the roster, its record into the upload file.
#ifndef KUBO_TURN_RECORD_FINAL_SCORE_H_
#define KUBO_TURN_RECORD_FINAL_SCORE_H_

#include "context/program_context.h"

namespace kubo {

// UpdateHighScores with FinalScore for PlayerName and, when it rewrote the file,
// the game's upload record, under one taking of the directory's lock, so that no
// other game's entry is lost in between, and together (EnterFinalScore); given back
// on return, before any question waits for a key. True when the high-score file was
// rewritten.
bool RecordFinalScore(ProgramContext& ctx);

// For a player on the roster, writes the game's upload record after the records the
// file holds now and sets UploadRecordCount.
void AppendGameUploadRecord(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_RECORD_FINAL_SCORE_H_
