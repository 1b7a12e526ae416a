// ASCII upper-casing, as keys, typed names and roster names are compared: "a" to "z"
// become "A" to "Z"; every other byte stays as it is, code page 437 letters included.
#ifndef KUBO_CORE_ASCII_UPPER_H_
#define KUBO_CORE_ASCII_UPPER_H_

#include <string>
#include <string_view>

namespace kubo {

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

}  // namespace kubo

#endif  // KUBO_CORE_ASCII_UPPER_H_
