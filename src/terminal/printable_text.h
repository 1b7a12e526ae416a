// Text from the game's files made safe to print on a terminal or into a pipe.
#ifndef KUBO_TERMINAL_PRINTABLE_TEXT_H_
#define KUBO_TERMINAL_PRINTABLE_TEXT_H_

#include <string>
#include <string_view>

namespace kubo {

// The code page 437 bytes as text: with `utf8`, every byte above 127 becomes its
// Unicode character; control bytes (0 to 31 and 127), and without `utf8` the bytes
// above 127 too, become \xNN with two capital hex digits. No byte goes out raw
// unless it is printable ASCII.
std::string PrintableText(std::string_view bytes, bool utf8);

}  // namespace kubo

#endif  // KUBO_TERMINAL_PRINTABLE_TEXT_H_
