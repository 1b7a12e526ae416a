// Taking the game directory's lock, waiting for it and cleaning up under it.
#include "files/directory_lock.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "core/end_requested.h"
#include "core/game_error.h"
#include "files/game_file_names.h"
#include "files/system_error_value.h"
#include "files/temporary_file.h"

namespace kubo {
namespace {

// Only the directory's owner and group may open the lock file: anyone who can open it
// can hold it, and so keep every game waiting.
constexpr int kLockFileMode = 0660;

// The cause of a wait for the lock that ran out.
constexpr std::string_view kHeldByAnotherGame = "held by another game";

GameError LockHeld() {
  return GameError(ErrorValue::kPathFileAccessError, kLockFileName, kHeldByAnotherGame);
}

}  // namespace

bool IsLockWaitFailure(const GameError& error) {
  return error.value() == ErrorValue::kPathFileAccessError && error.file() == kLockFileName &&
         error.detail().ends_with(kHeldByAnotherGame);
}

DirectoryLock::~DirectoryLock() {
  if (locker_ != nullptr) locker_->Release();
}

DirectoryLocker::~DirectoryLocker() {
  if (fd_ >= 0) file_system_->Close(fd_);
}

int DirectoryLocker::OpenLockFile(FileSystem& file_system) {
  const std::string name(kLockFileName);
  // Read-only is enough for flock, and the file holds nothing to write.
  const int fd = file_system.Open(
      PathIn(directory_, name), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
      kLockFileMode);
  if (fd == -ELOOP) throw LinkNotFollowed(name);
  if (fd == -ENXIO || fd == -EISDIR) throw NotRegularFile(name);
  if (fd == -ENOENT) throw GameError(ErrorValue::kPathNotFound, name, "its directory is missing");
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

bool DirectoryLocker::StillTheLockFile(FileSystem& file_system, int fd) {
  FileStatus held;
  FileStatus named;
  int failed = file_system.Stat(fd, held);
  if (failed == 0) failed = file_system.StatPath(PathIn(directory_, kLockFileName), named);
  // Gone: another game (or a clean-up of stale locks) removed it after this one opened it.
  if (failed == -ENOENT) return false;
  if (failed < 0) throw SystemFailure(-failed, kLockFileName);
  return held.device == named.device && held.inode == named.inode;
}

bool DirectoryLocker::StillHeld() { return depth_ == 0 || StillTheLockFile(*file_system_, fd_); }

DirectoryLock DirectoryLocker::Take(FileSystem& file_system, Clock& clock,
                                    EndSignalDeferral& signals, LockWaitObserver* observer,
                                    std::optional<int64_t> since_ms) {
  if (depth_ > 0) {
    ++depth_;
    return DirectoryLock(this);
  }
  const std::string name(kLockFileName);
  const int64_t start = since_ms.value_or(clock.NowMs());
  // A change that lost its lock again and again has had its time.
  if (clock.NowMs() - start >= wait_limit_ms_) throw LockHeld();
  bool announced = false;
  // Ends the wait: the observer hears of it, the lock file is closed and `failure`
  // leaves.
  const auto give_up = [&](int fd, auto failure) {
    file_system.Close(fd);
    if (announced) observer->LockWaitOver();
    throw failure;
  };
  int fd = -1;
  for (;;) {
    fd = OpenLockFile(file_system);
    int locked = 0;
    for (;;) {
      locked = file_system.LockExclusive(fd);
      if (locked == 0) break;
      if (locked == -EINTR) continue;
      if (locked != -EWOULDBLOCK) give_up(fd, SystemFailure(-locked, name));
      if (const int signal_number = signals.SignalToGiveWayTo(); signal_number != 0) {
        give_up(fd, EndRequested::ForSignal(signal_number));
      }
      const int64_t waited = clock.NowMs() - start;
      if (waited >= wait_limit_ms_) {
        give_up(fd, LockHeld());
      }
      if (!announced && observer != nullptr && waited >= kLockWaitNoticeMs) {
        observer->WaitingForLock();
        announced = true;
      }
      int64_t sleep = std::min(kLockPollMs, wait_limit_ms_ - waited);
      if (!announced && observer != nullptr) sleep = std::min(sleep, kLockWaitNoticeMs - waited);
      clock.SleepMs(sleep);
    }
    bool same = false;
    try {
      same = StillTheLockFile(file_system, fd);
    } catch (const GameError& error) {
      give_up(fd, error);
    }
    if (same) break;
    // The lock is on a file that no longer stands at the name, where other games take
    // theirs: it keeps nothing from them. Taken again on the one that is there now.
    file_system.Close(fd);
    if (clock.NowMs() - start >= wait_limit_ms_) {
      if (announced) observer->LockWaitOver();
      throw LockHeld();
    }
  }
  if (announced) observer->LockWaitOver();
  file_system_ = &file_system;
  fd_ = fd;
  depth_ = 1;
  deferred_.emplace(signals.Defer());
  CleanUp(file_system);
  return DirectoryLock(this);
}

int64_t DirectoryLocker::SetWaitLimit(int64_t ms) { return std::exchange(wait_limit_ms_, ms); }

bool DirectoryLocker::IsLeftover(FileSystem& file_system, const std::string& name, int64_t now) {
  // A run that still exists may be writing the file this moment (its lock may have
  // been taken on a lock file removed since), and a process this one may not signal
  // exists too.
  const std::optional<int> process = TemporaryNameProcess(name);
  if (!process || file_system.ProcessExists(*process) != 0) return false;
  FileStatus status;
  if (file_system.StatPath(PathIn(directory_, name), status) < 0) return false;
  return now - status.modified_s >= kLeftoverAgeS;
}

void DirectoryLocker::CleanUp(FileSystem& file_system) noexcept {
  listing_.reset();
  std::vector<std::string> names;
  if (file_system.ListDirectory(directory_.empty() ? "." : directory_, names) == 0) {
    const int64_t now = file_system.NowSeconds();
    std::erase_if(names, [&](const std::string& name) {
      return IsTemporaryName(name) && IsLeftover(file_system, name, now) &&
             file_system.Unlink(PathIn(directory_, name)) == 0;
    });
    listing_.emplace(std::move(names));
  }
}

void DirectoryLocker::NoteAdded(std::string_view name) {
  if (listing_ && name.find('/') == std::string_view::npos) listing_->Add(name);
}

void DirectoryLocker::NoteRemoved(std::string_view name) {
  if (listing_ && name.find('/') == std::string_view::npos) listing_->Remove(name);
}

void DirectoryLocker::Release() noexcept {
  if (--depth_ > 0) return;
  deferred_.reset();
  listing_.reset();
  // Closing the lock file gives the lock back.
  if (fd_ >= 0) file_system_->Close(fd_);
  fd_ = -1;
}

}  // namespace kubo
