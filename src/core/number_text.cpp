// Numbers as text and text as numbers.
#include "core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/game_error.h"
#include "core/sections.h"

namespace kubo {
namespace {

// A double shows at most this many significant digits.
constexpr int kSignificantDigits = 16;

// The greatest number of significant decimal digits a double's exact value can have
// (the smallest subnormal has 751 of them after its leading zeros); with this
// precision std::to_chars gives every digit exactly, so no rounding happens there.
constexpr int kExactPrecision = 767;

std::string SignedText(int64_t value) {
  if (value < 0) return "-" + std::to_string(-value);
  return " " + std::to_string(value);
}

// The decimal digits of a positive finite value without leading zeros, and the
// power of ten of the first one: value = d0.d1d2... x 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits ExactDigits(double value) {
  std::array<char, kExactPrecision + 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, kExactPrecision);
  const std::string_view text(buffer.data(), result.ptr - buffer.data());
  const std::size_t e = text.find('e');
  Digits out;
  for (char c : text.substr(0, e)) {
    if (c != '.') out.digits += c;
  }
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  out.exponent);
  return out;
}

// Rounds to 16 significant digits, a dropped 5 or more rounding up, and drops
// trailing zeros. std::to_chars would round a tie to even, which is not the rule.
void RoundHalfUp(Digits& d) {
  if (static_cast<int>(d.digits.size()) > kSignificantDigits) {
    const bool up = d.digits[kSignificantDigits] >= '5';
    d.digits.resize(kSignificantDigits);
    if (up) {
      int i = kSignificantDigits - 1;
      while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
      if (i >= 0) {
        ++d.digits[i];
      } else {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
      }
    }
  }
  const std::size_t last = d.digits.find_last_not_of('0');
  d.digits.resize(last == std::string::npos ? 1 : last + 1);
}

std::string FixedForm(const Digits& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "." + std::string(-d.exponent - 1, '0') + d.digits;
  const int whole = d.exponent + 1;
  if (count <= whole) return d.digits + std::string(whole - count, '0');
  return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

std::string ExponentForm(const Digits& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  out += d.exponent < 0 ? "D-" : "D+";
  std::string power = std::to_string(std::abs(d.exponent));
  if (power.size() < 2) power.insert(0, 1, '0');
  return out + power;
}

// Reads an unsigned integer in base 16 or 8 from the start of `text`.
double RadixValue(std::string_view text, int radix) {
  double value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      break;
    }
    if (digit >= radix) break;
    value = value * radix + digit;
  }
  return value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string NumberText(int16_t value) { return SignedText(value); }
std::string NumberText(int32_t value) { return SignedText(value); }

std::string NumberText(double value) {
  if (!std::isfinite(value)) throw GameError(ErrorValue::kOverflow, "number out of range");
  const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
  if (value == 0) return " 0";
  Digits d = ExactDigits(std::fabs(value));
  RoundHalfUp(d);
  const int before_point = d.exponent >= 0 ? d.exponent + 1 : 0;
  const int after_point = std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exponent);
  if (before_point <= kSignificantDigits && after_point <= kSignificantDigits) {
    return sign + FixedForm(d);
  }
  return sign + ExponentForm(d);
}

std::string FormatNumberField(int value, int width) {
  // The drawing in steps of 20 uses it too; the field records its own section.
  return InSection(section::kScreens, [&] {
    if (value < 0) throw GameError(ErrorValue::kIllegalFunctionCall, "negative field value");
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
  });
}

double NumberFromText(std::string_view raw) {
  std::string text;
  for (char c : raw) {
    if (c != ' ' && c != '\t' && c != '\n') text += c;
  }
  if (text.size() >= 2 && text[0] == '&') {
    if (text[1] == 'H' || text[1] == 'h') return RadixValue(std::string_view(text).substr(2), 16);
    if (text[1] == 'O' || text[1] == 'o') return RadixValue(std::string_view(text).substr(2), 8);
  }
  // The longest prefix of the form [sign] digits [. digits] [E|D [sign] digits],
  // rewritten for std::from_chars, which knows neither "D" nor a leading "+".
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string mantissa;
  while (i < text.size() && IsDigit(text[i])) mantissa += text[i++];
  if (i < text.size() && text[i] == '.') {
    mantissa += text[i++];
    while (i < text.size() && IsDigit(text[i])) mantissa += text[i++];
  }
  if (mantissa.find_first_of("0123456789") == std::string::npos) return 0;
  std::string exponent;
  if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
    std::size_t j = i + 1;
    std::string sign;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) sign = text[j++];
    std::string power;
    while (j < text.size() && IsDigit(text[j])) power += text[j++];
    if (!power.empty()) exponent = "e" + (sign == "-" ? sign : "") + power;
  }
  const std::string number = mantissa + exponent;
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // std::from_chars leaves the value alone then. A number too small for a double
    // reads as 0 (a negative exponent, or only zeros before the point); a number
    // too large cannot be read at all.
    const bool negative_power = exponent.starts_with("e-");
    const bool whole_part = mantissa.find_first_of("123456789") < mantissa.find('.');
    if (negative_power || (exponent.empty() && !whole_part)) return 0;
    throw GameError(ErrorValue::kOverflow, "number out of range: " + std::string(raw));
  }
  return negative ? -value : value;
}

int16_t ToInteger16(double value) {
  const double rounded = std::nearbyint(value);  // the default mode rounds half to even
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw GameError(ErrorValue::kOverflow);
  return static_cast<int16_t>(rounded);
}

}  // namespace kubo
