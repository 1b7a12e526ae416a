// Taking the game directory's lock, waiting for it and cleaning up under it.
#include "files/directory_lock.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "core/end_requested.h"
#include "core/game_error.h"
#include "files/game_file_names.h"
#include "files/system_error_value.h"
#include "files/temporary_file.h"

namespace kubo {

DirectoryLock::~DirectoryLock() {
  if (locker_ != nullptr) locker_->Release();
}

DirectoryLocker::~DirectoryLocker() {
  if (fd_ >= 0) file_system_->Close(fd_);
}

int DirectoryLocker::OpenLockFile(FileSystem& file_system) {
  const std::string name(kLockFileName);
  // Read-only is enough for flock, and the file holds nothing to write.
  const int fd =
      file_system.Open(PathIn(directory_, name),
                       O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd == -ELOOP) {
    throw GameError(error_value::kPathFileAccessError, name, "a link, not a regular file");
  }
  if (fd == -ENXIO || fd == -EISDIR) throw NotRegularFile(name);
  if (fd == -ENOENT) throw GameError(error_value::kPathNotFound, name, "its directory is missing");
  if (fd < 0) throw SystemFailure(-fd, name);
  FileStatus status;
  if (const int stated = file_system.Stat(fd, status); stated < 0) {
    file_system.Close(fd);
    throw SystemFailure(-stated, name);
  }
  if (!status.regular) {
    file_system.Close(fd);
    throw NotRegularFile(name);
  }
  return fd;
}

DirectoryLock DirectoryLocker::Take(FileSystem& file_system, Clock& clock,
                                    EndSignalDeferral& signals) {
  if (depth_ > 0) {
    ++depth_;
    return DirectoryLock(this);
  }
  const std::string name(kLockFileName);
  const int fd = OpenLockFile(file_system);
  const int64_t start = clock.NowMs();
  for (;;) {
    const int locked = file_system.LockExclusive(fd);
    if (locked == 0) break;
    if (locked == -EINTR) continue;
    if (locked != -EWOULDBLOCK) {
      file_system.Close(fd);
      throw SystemFailure(-locked, name);
    }
    if (const int signal_number = signals.SignalToGiveWayTo(); signal_number != 0) {
      file_system.Close(fd);
      throw EndRequested::ForSignal(signal_number);
    }
    const int64_t waited = clock.NowMs() - start;
    if (waited >= kLockWaitMs) {
      file_system.Close(fd);
      throw GameError(error_value::kPathFileAccessError, name, "held by another game");
    }
    clock.SleepMs(std::min(kLockPollMs, kLockWaitMs - waited));
  }
  file_system_ = &file_system;
  fd_ = fd;
  depth_ = 1;
  deferred_.emplace(signals.Defer());
  CleanUp(file_system);
  return DirectoryLock(this);
}

void DirectoryLocker::CleanUp(FileSystem& file_system) noexcept {
  // Temporary files left by runs that were killed, whoever ran them: a rewrite of
  // this run is never under way while the lock is taken.
  std::vector<std::string> names;
  if (file_system.ListDirectory(directory_.empty() ? "." : directory_, names) == 0) {
    for (const std::string& name : names) {
      if (IsTemporaryName(name)) file_system.Unlink(PathIn(directory_, name));
    }
  }
  std::erase_if(pending_deletes_, [&](const std::string& name) {
    const int removed = file_system.Unlink(PathIn(directory_, name));
    return removed == 0 || removed == -ENOENT;
  });
}

void DirectoryLocker::Release() noexcept {
  if (--depth_ > 0) return;
  deferred_.reset();
  // Closing the lock file gives the lock back.
  if (fd_ >= 0) file_system_->Close(fd_);
  fd_ = -1;
}

void DirectoryLocker::RetryDeleteUnderLock(std::string name) {
  if (std::find(pending_deletes_.begin(), pending_deletes_.end(), name) == pending_deletes_.end()) {
    pending_deletes_.push_back(std::move(name));
  }
}

}  // namespace kubo
