// Reading a file the layer has opened to its end: in reads that grow with the file,
// each followed by a look at the end signals, so that a long file never keeps the
// program from ending.
#ifndef KUBO_FILES_OPEN_FILE_READ_H_
#define KUBO_FILES_OPEN_FILE_READ_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/end_signal_deferral.h"
#include "files/file_system.h"

namespace kubo {

// A file larger than this is not one of the game's; reading it whole would only
// exhaust memory.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;

// Reads the regular file open as `fd`, `size` bytes when it was opened, to its end and
// closes it; `name` names it in failures. A file beyond kMaxFileBytes fails with 7,
// and an end signal that `signals` gives way to ends the reading (EndRequested).
std::string ReadOpenFile(FileSystem& file_system, int fd, int64_t size, std::string_view name,
                         const EndSignalDeferral& signals);

}  // namespace kubo

#endif  // KUBO_FILES_OPEN_FILE_READ_H_
