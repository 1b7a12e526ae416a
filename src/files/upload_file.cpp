// The upload file and its records: building, checking, naming, counting, appending.
#include "files/upload_file.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/ascii_upper.h"
#include "core/game_error.h"
#include "core/number_text.h"
#include "files/game_file_names.h"
#include "files/name_padding.h"
#include "files/shared_change.h"
#include "files/system_error_value.h"

namespace kubo {
namespace {

// Builds and checks fixed-width upload records and works out how many of them a file holds. A
// record is 74 bytes: date 4, name 30, score 10, then three codes of 10 computed from those fields
// and the key. Building and checking both go through CodesOf, so a change there makes records
// already written fail the check. Counts come from the file's length alone, never from its
// content.
constexpr std::size_t kStemLength = 8;
constexpr std::size_t kDateWidth = 4;
constexpr std::size_t kNumberWidth = 10;

// A field: left-justified, filled with blanks, a longer text cut to the width.
std::string Field(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// Sums the whole padded field, so its blanks count too: "AL" in 30 columns adds 65 + 76 + 28 * 32
// = 1037 to the start value. The unsigned cast keeps bytes above 127 from being subtracted where
// char is signed.
double NameSum(std::string_view name_field, const UploadKey& key) {
  double sum = key.name_code_start;
  for (char c : name_field) sum += static_cast<unsigned char>(c);
  return sum;
}

struct Codes {
  std::string name_code;
  std::string score_code;
  std::string date_code;
};

// Works from the fields' text, not from the original values, so that a check, which has only the
// text, gets the same numbers as the build.
Codes CodesOf(std::string_view date_field, std::string_view name_field,
              std::string_view score_field, const UploadKey& key) {
  const double d = NumberFromText(date_field);
  const double s = NameSum(name_field, key);
  const double v = NumberFromText(score_field);
  // Only the name code drops the first character of its number text: " 12345" gives "12345" and
  // five blanks here, but would keep its leading blank in the other two codes.
  return Codes{Field(NumberText(s * s * key.name_code_multiplier).substr(1), kNumberWidth),
               Field(NumberText(v * v * key.code_multiplier), kNumberWidth),
               Field(NumberText(d * d * key.code_multiplier), kNumberWidth)};
}

}  // namespace

std::string BuildUploadRecord(const Date& date, std::string_view player_name, double final_score,
                              const UploadKey& key) {
  char mmdd[8];
  // March 7 becomes "0307". The remainders keep each part to three characters at most, even a
  // negative one, so the text fits the buffer.
  std::snprintf(mmdd, sizeof mmdd, "%02d%02d", date.month % 100, date.day % 100);
  const std::string date_field = Field(mmdd, kDateWidth);
  const std::string name_field = Field(player_name, kNameWidth);
  const std::string score_field = Field(NumberText(final_score), kNumberWidth);
  const Codes codes = CodesOf(date_field, name_field, score_field, key);
  return date_field + name_field + score_field + codes.name_code + codes.score_code +
         codes.date_code;
}

bool CheckUploadRecord(std::string_view record, const UploadKey& key) {
  if (record.size() != kUploadRecordSize) return false;
  const std::string_view date_field = record.substr(0, 4);
  const std::string_view name_field = record.substr(4, kNameWidth);
  const std::string_view score_field = record.substr(34, 10);
  Codes codes;
  try {
    codes = CodesOf(date_field, name_field, score_field, key);
  } catch (const GameError& error) {
    // A score edited to a number too large for a code (1E400, 1D200) is no record the
    // game wrote: the key gives every one of those finite codes.
    if (error.value() != ErrorValue::kOverflow) throw;
    return false;
  }
  return record.substr(44, 10) == codes.name_code && record.substr(54, 10) == codes.score_code &&
         record.substr(64, 10) == codes.date_code;
}

UploadRecordState ClassifyUploadRecord(std::string_view record, const UploadKey& key) {
  // The game writes only text: a byte 0 is a hole the file system left, not an edit.
  if (record.size() != kUploadRecordSize || record.find('\0') != std::string_view::npos) {
    return UploadRecordState::kDamaged;
  }
  return CheckUploadRecord(record, key) ? UploadRecordState::kGenuine : UploadRecordState::kEdited;
}

const char* UploadRecordStateWord(UploadRecordState state) {
  switch (state) {
    case UploadRecordState::kGenuine:
      return "genuine";
    case UploadRecordState::kEdited:
      return "edited";
    case UploadRecordState::kDamaged:
      break;
  }
  return "damaged";
}

UploadRecordEntry UploadRecordEntryOf(std::string_view record) {
  // A longer record is accepted here, its extra bytes ignored; a shorter one gives an empty entry.
  if (record.size() < kUploadRecordSize) return {};
  return UploadRecordEntry{NameKey(record.substr(kDateWidth, kNameWidth)),
                           NameKey(record.substr(kDateWidth + kNameWidth, kNumberWidth))};
}

std::string NameUploadFile(double number) {
  std::string text = NumberText(number);
  // The number's leading blank must go before the cut, or it would use up one of the eight
  // characters: " 1234" becomes "1234", then "1234.UPL".
  text.erase(0, text.find_first_not_of(' '));
  return text.substr(0, kStemLength) + std::string(kUploadFileExtension);
}

int16_t RecordCountOf(int64_t length) {
  // A partial record at the end counts when it is half a record or more.
  return ToInteger16(static_cast<double>(length) / kUploadRecordSize);
}

namespace {

// The records the file `file` of `length` bytes counts; more than a 16-bit count holds
// fail with 6, naming the file.
int16_t CountOf(int64_t length, std::string_view file) {
  // Rounded first so that the message can give a whole number: 2960000 bytes are 40000 records,
  // which ToInteger16 refuses.
  const double records = std::nearbyint(static_cast<double>(length) / kUploadRecordSize);
  try {
    return ToInteger16(records);
  } catch (const GameError& error) {
    throw FailureOfFile(error, file,
                        "holds " + std::to_string(static_cast<int64_t>(records)) +
                            " records, more than the game can count");
  }
}

}  // namespace

int16_t NextRecordNumber(int64_t length, std::string_view file) {
  const int16_t count = CountOf(length, file);
  if (count == std::numeric_limits<int16_t>::max()) {
    throw GameError(ErrorValue::kOverflow, file,
                    "holds " + std::to_string(count) + " records, the most the game can count");
  }
  return static_cast<int16_t>(count + 1);
}

int16_t CountUploadRecords(FileLayer& files, std::string_view upload_file_name) {
  // Opening may create the empty file: a write like any other.
  const int64_t length = ChangeSharedFiles(files, [&] {
    files.OpenRecordFile(upload_file_name);
    const int64_t records = files.RecordFileLength();
    files.CloseAll();
    return records;
  });
  return CountOf(length, upload_file_name);
}

bool OnRoster(const std::vector<std::string>& roster, std::string_view player) {
  auto key = [](std::string_view name) {
    // For a name of blanks only, npos + 1 wraps to 0 and the key is empty. Otherwise "Alice  " and
    // "ALICE" get the same key.
    return AsciiUpper(name.substr(0, name.find_last_not_of(' ') + 1));
  };
  const std::string player_key = key(player);
  for (const std::string& entry : roster) {
    if (key(entry) == player_key) return true;
  }
  return false;
}

}  // namespace kubo
