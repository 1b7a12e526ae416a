// Building and checking upload records.
#include "files/upload_record.h"

#include <cstdio>

#include "core/number_text.h"
#include "files/name_padding.h"

namespace kubo {
namespace {

constexpr std::size_t kDateWidth = 4;
constexpr std::size_t kNumberWidth = 10;

// A field: left-justified, filled with blanks, a longer text cut to the width.
std::string Field(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// Sums the whole padded field, so the filling blanks count 32 each: AB in 30 characters adds 65 +
// 66 + 28 * 32 = 1027 to the key's start value. The cast keeps bytes above 127 from counting as
// negative where char is signed.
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

// Works from the fields' text, not from the values behind it, so that building and checking start
// from the same digits and reach the same codes even where a field was cut.
Codes CodesOf(std::string_view date_field, std::string_view name_field,
              std::string_view score_field, const UploadKey& key) {
  const double d = NumberFromText(date_field);
  const double s = NameSum(name_field, key);
  const double v = NumberFromText(score_field);
  // Only this code drops NumberText's leading blank; the two below keep it, and the check compares
  // blanks too.
  return Codes{Field(NumberText(s * s * key.name_code_multiplier).substr(1), kNumberWidth),
               Field(NumberText(v * v * key.code_multiplier), kNumberWidth),
               Field(NumberText(d * d * key.code_multiplier), kNumberWidth)};
}

}  // namespace

std::string BuildUploadRecord(const Date& date, std::string_view player_name, double final_score,
                              const UploadKey& key) {
  char mmdd[8];
  // The remainders hold month and day to two digits each: 5 March gives 0305, which CodesOf reads
  // as 305.
  std::snprintf(mmdd, sizeof mmdd, "%02d%02d", date.month % 100, date.day % 100);
  const std::string date_field = Field(mmdd, kDateWidth);
  const std::string name_field = Field(player_name, kNameWidth);
  const std::string score_field = Field(NumberText(final_score), kNumberWidth);
  const Codes codes = CodesOf(date_field, name_field, score_field, key);
  return date_field + name_field + score_field + codes.name_code + codes.score_code +
         codes.date_code;
}

bool CheckUploadRecord(std::string_view record, const UploadKey& key) {
  // Comes first because the fixed offsets below need all 74 characters.
  if (record.size() != kUploadRecordSize) return false;
  const std::string_view date_field = record.substr(0, 4);
  const std::string_view name_field = record.substr(4, kNameWidth);
  const std::string_view score_field = record.substr(34, 10);
  const Codes codes = CodesOf(date_field, name_field, score_field, key);
  return record.substr(44, 10) == codes.name_code && record.substr(54, 10) == codes.score_code &&
         record.substr(64, 10) == codes.date_code;
}

}  // namespace kubo
