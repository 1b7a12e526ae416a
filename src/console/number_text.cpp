// Numbers as text and text as numbers.
#include "console/number_text.h"

#include <cmath>

#include "console/game_error.h"

namespace kubo {
namespace {

constexpr int kFormatSection = 999;

std::string SignedText(int64_t value) {
  if (value < 0) return "-" + std::to_string(-value);
  return " " + std::to_string(value);
}

}  // namespace

std::string NumberText(int16_t value) { return SignedText(value); }
std::string NumberText(int32_t value) { return SignedText(value); }

// TODO(numbers): the full double rules (16 significant digits, exponent form).
std::string NumberText(double value) { return SignedText(static_cast<int64_t>(value)); }

std::string FormatNumberField(int value, int width) {
  return InSection(kFormatSection, [&] {
    if (value < 0) throw GameError(error_value::kIllegalFunctionCall, "negative field value");
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
  });
}

// TODO(numbers): the full reading rules.
double NumberFromText(std::string_view text) {
  double value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

int16_t ToInteger16(double value) {
  const double rounded = std::nearbyint(value);  // the default mode rounds half to even
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw GameError(error_value::kOverflow);
  return static_cast<int16_t>(rounded);
}

}  // namespace kubo
