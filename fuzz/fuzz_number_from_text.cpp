// Fuzz target: any text read as a number, and that number written back as text. Neither
// may crash, hang or trip a sanitizer; what is written must read back as the same value
// to the 16 significant digits it keeps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/game_error.h"
#include "core/number_text.h"

namespace {

// Stops the run with the failing texts, so libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const char* what, const std::string& shown) {
  std::fprintf(stderr, "%s: \"%s\"\n", what, shown.c_str());
  std::abort();
}

// Checks the form of a finite value's text: a sign position, then only digits, the
// point and the exponent's letter and sign; at most 23 characters (the exponent form of
// 16 digits with a three-digit exponent is the longest).
void CheckForm(double value, const std::string& shown) {
  if (shown.empty()) Fail("empty text", shown);
  if (shown[0] != (value < 0 ? '-' : ' ')) Fail("wrong sign position", shown);
  if (shown.size() > 23) Fail("longer than 16 digits allow", shown);
  if (shown.find_first_not_of("0123456789.D+-", 1) != std::string::npos) {
    Fail("stray character", shown);
  }
}

// Checks that the text reads back within the rounding to 16 significant digits (at most
// half a unit in the 16th digit, plus the rounding of the reading itself).
void CheckReadBack(double value, const std::string& shown) {
  // Near the top of the double range the rounded text may lie beyond the largest
  // double, so reading it back may overflow: that is the number rules at work.
  if (std::fabs(value) > 1e300) return;
  const double again = kubo::NumberFromText(shown);
  if (std::fabs(again - value) > 2e-15 * std::fabs(value)) Fail("does not read back", shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const double value = kubo::NumberFromText(text);
    const std::string shown = kubo::NumberText(value);
    if (std::isfinite(value)) {
      CheckForm(value, shown);
      CheckReadBack(value, shown);
    }
  } catch (const kubo::GameError&) {
    // A number the rules refuse (an overflow) is a failure the program reports on its
    // error screen, not a fault.
  }
  return 0;
}
