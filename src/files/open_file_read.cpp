// Reading an open file whole, giving way to end signals between reads.
#include "files/open_file_read.h"

#include <algorithm>
#include <cerrno>

#include "core/end_requested.h"
#include "core/game_error.h"
#include "files/system_error_value.h"

namespace kubo {
namespace {

// The largest read: a long file is read in reads of this size, each followed by a
// look at the end signals.
constexpr std::size_t kMaxRead = 1u << 20;
// The smallest read, and the room kept beyond a file's size for the read that finds
// its end: small, since every game file is small and reading one must not leave the
// heap larger than the program needs.
constexpr std::size_t kMinRead = 1u << 12;

}  // namespace

std::string ReadOpenFile(FileSystem& file_system, int fd, int64_t size, std::string_view name,
                         const EndSignalDeferral& signals) {
  const auto fail = [&](GameError error) {
    file_system.Close(fd);
    return error;
  };
  if (size > static_cast<int64_t>(kMaxFileBytes)) {
    throw fail(GameError(ErrorValue::kOutOfMemory, name, "the file is too large"));
  }
  std::string data;
  // One read more than the size tells the end; a file growing meanwhile is read on.
  // Room for the last read too, so that the whole file is never copied to grow.
  data.reserve(static_cast<std::size_t>(size) + kMinRead);
  std::size_t want = static_cast<std::size_t>(size) + 1;
  for (;;) {
    const std::size_t start = data.size();
    const std::size_t chunk = std::clamp(want, kMinRead, kMaxRead);
    data.resize(start + chunk);
    const int64_t got = file_system.Read(fd, data.data() + start, chunk);
    data.resize(start + static_cast<std::size_t>(std::max<int64_t>(got, 0)));
    if (got == -EINTR) continue;
    if (got < 0) throw fail(SystemFailure(static_cast<int>(-got), name));
    if (data.size() > kMaxFileBytes) {
      throw fail(GameError(ErrorValue::kOutOfMemory, name, "the file is too large"));
    }
    if (got == 0) break;
    want = want > static_cast<std::size_t>(got) ? want - static_cast<std::size_t>(got) : 1;
    if (const int signal_number = signals.SignalToGiveWayTo(); signal_number != 0) {
      file_system.Close(fd);
      throw EndRequested::ForSignal(signal_number);
    }
  }
  // Everything is read already; a failure to close a file only read loses nothing.
  file_system.Close(fd);
  return data;
}

}  // namespace kubo
