// Reading the key file.
#include "files/upload_key.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/game_error.h"
#include "core/number_text.h"
#include "files/name_padding.h"
#include "rules/totals.h"

namespace kubo {
namespace {

// The largest values the codes are ever computed from: the date mmdd of 31 December,
// the highest grand total, and a name of 30 characters of code 255.
constexpr double kHighestDate = 1231;
constexpr double kHighestScore = kHighestGrandTotal;
constexpr double kHighestNameBytes = kNameWidth * 255.0;

GameError Malformed(std::string_view file_name, std::string_view why) {
  return GameError(
      ErrorValue::kIllegalFunctionCall, file_name,
      std::string(why) + " (it needs one line of three positive numbers separated by commas)");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text is a plain decimal number: digits with a point and a fraction
// (either may be left out, not both), and an E or D exponent.
bool IsDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t power = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == power) return false;
  }
  return i == text.size();
}

std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The line of the key without its line end: one CR LF or LF, which only blanks may
// follow.
std::string_view KeyLine(std::string_view content, std::string_view file_name) {
  const std::size_t end = content.find('\n');
  if (end == std::string_view::npos) return content;
  if (content.find_first_not_of(' ', end + 1) != std::string_view::npos) {
    throw Malformed(file_name, "more than one line");
  }
  std::string_view line = content.substr(0, end);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

double KeyNumber(std::string_view field, std::string_view file_name) {
  const std::string_view text = WithoutBlanks(field);
  if (text.empty()) throw Malformed(file_name, "a number is missing");
  if (!IsDecimalNumber(text))
    throw Malformed(file_name, "\"" + std::string(text) + "\" is not a number");
  double value = 0;
  try {
    value = NumberFromText(text);
  } catch (const GameError&) {
    throw Malformed(file_name, std::string(text) + " is too large");
  }
  if (!(value > 0)) throw Malformed(file_name, "a number that is not positive");
  return value;
}

// Whether `base` squared times `factor` is a number, as each code is computed.
bool CodeIsFinite(double base, double factor) { return std::isfinite(base * base * factor); }

}  // namespace

UploadKey ParseUploadKey(std::string_view content, std::string_view file_name) {
  // A byte 26 ends a text file, as for every other reader.
  const std::string_view line = KeyLine(content.substr(0, content.find('\x1a')), file_name);
  std::vector<double> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    values.push_back(KeyNumber(line.substr(start, comma - start), file_name));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (values.size() != 3) throw Malformed(file_name, std::to_string(values.size()) + " numbers");
  const UploadKey key{values[0], values[1], values[2]};
  if (!CodeIsFinite(kHighestDate, key.code_multiplier) ||
      !CodeIsFinite(kHighestScore, key.code_multiplier) ||
      !CodeIsFinite(key.name_code_start + kHighestNameBytes, key.name_code_multiplier)) {
    throw Malformed(file_name, "numbers too large for the codes of every record");
  }
  return key;
}

UploadKey ReadUploadKey(FileLayer& files, std::string_view file_name) {
  return ParseUploadKey(files.ReadWholeFile(file_name), file_name);
}

}  // namespace kubo
