// The upload file: fixed records of 74 bytes that players on the roster carry to the
// bulletin-board version of the game. Named after the first roster entry's number,
// counted at start-up, written only by appending.
#ifndef KUBO_FILES_UPLOAD_FILE_H_
#define KUBO_FILES_UPLOAD_FILE_H_

#include "files/upload_record.h"
#include "flow/program_context.h"

namespace kubo {

// Sets UploadFileName from the first roster entry's number: its NumberText without
// the leading blank, cut to 8 characters, and ".UPL".
void NameUploadFile(ProgramContext& ctx, double number);

// The records a file of `length` bytes counts: the length divided by the record size,
// rounded to the nearest whole number (a half to the even one).
int16_t RecordCountOf(int64_t length);

// Sets UploadRecordCount from the file's length (created empty when missing). The
// file must open for writing too, so a write-protected one fails here.
void CountUploadRecords(ProgramContext& ctx);

// The upload step after the high-score file is rewritten: for a player on the
// roster, the game's record is written, under the directory's lock, right after the
// records the file holds at that moment.
void AppendUploadRecord(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_FILES_UPLOAD_FILE_H_
