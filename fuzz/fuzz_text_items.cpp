// Fuzz target: any bytes as a text file, fed to the TextReader and read by any mix of
// item and line reads until its end. No read may crash, hang or trip a sanitizer; each takes at
// least one byte, and what it returns holds none of the bytes the reading rules take away.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_error.h"
#include "files/text_reader.h"
#include "fuzz_context.h"

namespace {

using kubo::fuzzing::Fail;

constexpr std::size_t kOpBytes = 4;  // 16 reads of 2 bits each, used round and round

void CheckNoRemovedBytes(const std::string& text, const char* what) {
  if (text.find('\0') != std::string::npos) Fail(what, "holds a byte 0");
  if (text.find('\x1a') != std::string::npos) Fail(what, "holds the end-of-file byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kOpBytes) return 0;
  const std::string_view ops(reinterpret_cast<const char*>(data), kOpBytes);
  const std::string_view file(reinterpret_cast<const char*>(data) + kOpBytes, size - kOpBytes);

  kubo::TextReader reader(std::string(file), "F.TXT");
  try {
    // Every read takes at least one byte, so the file ends within this many reads.
    for (std::size_t read = 0;; ++read) {
      if (reader.EndOfFile()) break;
      if (read > file.size()) Fail("reads do not reach the end of the file");
      const std::size_t before = reader.position();
      const unsigned op =
          (static_cast<unsigned char>(ops[(read / 4) % kOpBytes]) >> (2 * (read % 4))) & 3;
      switch (op) {
        case 0:
        case 1: {
          const std::string item = reader.ReadTextItem();
          CheckNoRemovedBytes(item, "text item");
          break;
        }
        case 2:
          reader.ReadNumberItem();
          break;
        case 3: {
          const std::string line = reader.ReadLine();
          CheckNoRemovedBytes(line, "line");
          if (line.find_first_of("\r\n") != std::string::npos) Fail("line holds a line end", line);
          break;
        }
      }
      if (reader.position() <= before) Fail("a read took no byte");
    }
  } catch (const kubo::GameError& error) {
    // Reading past the end (62) and a number too large for a double (6) are the
    // failures a text file can cause.
    if (error.value() != kubo::ErrorValue::kInputPastEndOfFile &&
        error.value() != kubo::ErrorValue::kOverflow) {
      Fail("unexpected failure", error.what());
    }
  }
  return 0;
}
