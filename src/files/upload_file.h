// The upload file: fixed records of 74 bytes that players on the roster carry to the
// bulletin-board version of the game. Named after the first roster entry's number,
// counted at start-up, written only by appending. A record holds the date (mmdd), the
// name, the score and three codes computed from them with the key, by which the
// receiving program tells a genuine record from an edited one.
#ifndef KUBO_FILES_UPLOAD_FILE_H_
#define KUBO_FILES_UPLOAD_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_source.h"
#include "files/file_layer.h"
#include "files/upload_key.h"

namespace kubo {

inline constexpr std::size_t kUploadRecordSize = 74;

// The record of a game that ended on `date` with `final_score` for `player_name`.
std::string BuildUploadRecord(const Date& date, std::string_view player_name, double final_score,
                              const UploadKey& key);

// The receiving side's check: recomputes the codes from the record's date, name and
// score fields and compares them with its code fields.
bool CheckUploadRecord(std::string_view record, const UploadKey& key);

// What the receiving side makes of one record of an upload file.
enum class UploadRecordState {
  kGenuine,  // its codes match its date, name and score
  kEdited,   // a whole record whose codes do not match
  kDamaged,  // shorter than 74 bytes, or holding a byte 0
};

UploadRecordState ClassifyUploadRecord(std::string_view record, const UploadKey& key);

// The word the game's reports give a record in `state`: "genuine", "edited" or
// "damaged".
const char* UploadRecordStateWord(UploadRecordState state);

// The player's name and the score's text that a record's fields hold, without their
// blanks, as views into the record; both empty for a record shorter than 74 bytes.
struct UploadRecordEntry {
  std::string_view name;
  std::string_view score;
};

UploadRecordEntry UploadRecordEntryOf(std::string_view record);

// The upload file's name (upload_file_name) from the first roster entry's number: its
// NumberText without the leading blank, cut to 8 characters, and ".UPL".
std::string NameUploadFile(double number);

// The records a file of `length` bytes counts: the length divided by the record size,
// rounded to the nearest whole number (a half to the even one).
int16_t RecordCountOf(int64_t length);

// The number of the record that goes after those a file of `length` bytes counts; more
// records than a 16-bit count holds fail with 6, naming the file `file`.
int16_t NextRecordNumber(int64_t length, std::string_view file);

// The records the upload file counts now (upload_record_count), the file created empty
// when missing; it must open for writing too, so a write-protected one fails here, and
// more records than a 16-bit count holds fail with 6, naming the file.
int16_t CountUploadRecords(FileLayer& files, std::string_view upload_file_name);

// Whether `player` is on the roster: trailing blanks do not count and neither does
// case; leading blanks do.
bool OnRoster(const std::vector<std::string>& roster, std::string_view player);

}  // namespace kubo

#endif  // KUBO_FILES_UPLOAD_FILE_H_
