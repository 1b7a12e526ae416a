// File contents for tests, in the forms the game's files use.
#ifndef KUBO_TESTS_SUPPORT_FILE_TEXT_H_
#define KUBO_TESTS_SUPPORT_FILE_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

namespace kubo::testing {

// The lines, each ended by carriage return and line feed.
inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A name filled to the files' 30 characters.
inline std::string PaddedName(std::string_view name, char fill = ' ') {
  std::string padded(name);
  padded.resize(30, fill);
  return padded;
}

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_FILE_TEXT_H_
