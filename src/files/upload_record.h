// The 74-byte upload record: date, name, score and the three codes by which the
// receiving bulletin-board program tells a genuine record from an edited one.
#ifndef KUBO_FILES_UPLOAD_RECORD_H_
#define KUBO_FILES_UPLOAD_RECORD_H_

#include <string>
#include <string_view>

#include "core/date_source.h"

namespace kubo {

inline constexpr std::size_t kUploadRecordSize = 74;

// The constants of the three codes, shared with the receiving program and read from
// the key file at start-up.
struct UploadKey {
  double code_multiplier = 0;       // CodeMultiplier
  double name_code_multiplier = 0;  // NameCodeMultiplier
  double name_code_start = 0;       // NameCodeStart
};

// The record of a game that ended on `date` with `final_score` for `player_name`.
std::string BuildUploadRecord(const Date& date, std::string_view player_name, double final_score,
                              const UploadKey& key);

// The receiving side's check: recomputes the codes from the record's date, name and
// score fields and compares them with its code fields.
bool CheckUploadRecord(std::string_view record, const UploadKey& key);

}  // namespace kubo

#endif  // KUBO_FILES_UPLOAD_RECORD_H_
