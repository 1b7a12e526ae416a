// Holding the game directory's lock without writing.
#include "files/reading_lock.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "core/game_error.h"
#include "files/directory_lock.h"
#include "files/game_file_names.h"
#include "files/system_error_value.h"

namespace kubo {

// Closing the descriptor is also what gives up a lock held through it; a negative fd_ leaves
// nothing to close.
ReadingLock::~ReadingLock() {
  if (fd_ >= 0) file_system_->Close(fd_);
}

std::optional<ReadingLock> OpenLockForReading(const std::string& directory,
                                              FileSystem& file_system) {
  const std::string name(kLockFileName);
  // Without O_CREAT: a directory that has no lock file yet keeps having none.
  const int fd = file_system.Open(PathIn(directory, name),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd == -ENOENT) return std::nullopt;
  if (fd == -ELOOP) {
    throw GameError(ErrorValue::kPathFileAccessError, name, "a link, not a regular file");
  }
  // A socket under this name fails to open with ENXIO. A FIFO opens at once thanks to O_NONBLOCK
  // and is refused by the check of its status below.
  if (fd == -ENXIO) throw NotRegularFile(name);
  if (fd < 0) throw SystemFailure(-fd, name);
  // Owns the descriptor from here on, so the throws below close it.
  ReadingLock lock(file_system, fd);
  FileStatus status;
  if (const int stated = file_system.Stat(fd, status); stated < 0) {
    throw SystemFailure(-stated, name);
  }
  if (!status.regular) throw NotRegularFile(name);
  return lock;
}

// Polls with a lock call that does not block, since a blocking one could not be limited to
// kLockWaitMs. The lock is tried before the time is looked at, so a free one is taken at once.
void ReadingLock::Take(Clock& clock) {
  const std::string name(kLockFileName);
  const int64_t start = clock.NowMs();
  for (;;) {
    const int locked = file_system_->LockExclusive(fd_);
    if (locked == 0) return;
    if (locked == -EINTR) continue;
    if (locked != -EWOULDBLOCK) throw SystemFailure(-locked, name);
    const int64_t waited = clock.NowMs() - start;
    if (waited >= kLockWaitMs) {
      throw GameError(ErrorValue::kPathFileAccessError, name, "held by another game");
    }
    // Sleeps no longer than the time left, which is above 0 here, so one more try follows at about
    // the limit before the wait fails.
    clock.SleepMs(std::min(kLockPollMs, kLockWaitMs - waited));
  }
}

}  // namespace kubo
