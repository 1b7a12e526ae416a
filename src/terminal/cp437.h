// The PC character set (code page 437): the program's texts are single bytes of it,
// as its files hold them; the terminal shows each byte through its Unicode form.
#ifndef KUBO_TERMINAL_CP437_H_
#define KUBO_TERMINAL_CP437_H_

#include <cstdint>
#include <optional>
#include <string>

namespace kubo {

inline constexpr uint8_t kFullBlock = 219;
inline constexpr uint8_t kSmallSquare = 254;

// The Unicode character that shows a code page 437 byte; the control codes 1 to 31 and
// 127 show their glyphs (1 is U+263A), 0 shows as a blank.
char32_t Cp437ToUnicode(uint8_t byte);

// The code page 437 byte of a Unicode character, if the code page has it.
std::optional<uint8_t> UnicodeToCp437(char32_t code_point);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

// The UTF-8 text that shows a string of code page 437 bytes.
std::string Cp437ToUtf8(const std::string& bytes);

}  // namespace kubo

#endif  // KUBO_TERMINAL_CP437_H_
