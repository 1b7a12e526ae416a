// Printing file bytes as code page 437 text.
#include "terminal/printable_text.h"

#include <cstdint>
#include <cstdio>

#include "terminal/cp437.h"

namespace kubo {

// Copies printable ASCII as it stands, turns bytes above 127 into UTF-8 when asked, and writes the
// rest as hexadecimal escapes.
std::string PrintableText(std::string_view bytes, bool utf8) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 32 && byte < 127) {
      text += c;
    } else if (byte > 127 && utf8) {
      AppendUtf8(text, Cp437ToUnicode(byte));
    } else {
      // Four characters and the closing NUL: byte 10 becomes \x0A.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  return text;
}

}  // namespace kubo
