// The lock of the game directory: games that share the directory take it around every
// read-modify-write of its files. It is the flock of the lock file (kLockFileName), an
// empty file created when missing, so it contends between processes and between two
// file layers of one process alike. The outermost taking also removes what killed
// runs left behind: their temporary files, and the save files whose delete failed.
#ifndef KUBO_FILES_DIRECTORY_LOCK_H_
#define KUBO_FILES_DIRECTORY_LOCK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "files/end_signal_deferral.h"
#include "files/file_system.h"

namespace kubo {

// How long a taking waits for a lock another game holds.
inline constexpr int64_t kLockWaitMs = 5000;
// How often the wait looks at the lock again (and at the end signals).
inline constexpr int64_t kLockPollMs = 10;

class DirectoryLocker;

// The lock of the game directory, held while this lives. Must not outlive the locker
// it came from.
class DirectoryLock {
 public:
  DirectoryLock(DirectoryLock&& other) noexcept : locker_(other.locker_) {
    other.locker_ = nullptr;
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  DirectoryLock& operator=(DirectoryLock&&) = delete;
  ~DirectoryLock();

 private:
  friend class DirectoryLocker;
  explicit DirectoryLock(DirectoryLocker* locker) : locker_(locker) {}
  DirectoryLocker* locker_;
};

// Takes and gives back the lock of one game directory for one file layer. Takings
// nest: only the outermost takes and gives back the lock file's lock.
class DirectoryLocker {
 public:
  // `directory` must outlive the locker.
  explicit DirectoryLocker(const std::string& directory) : directory_(directory) {}
  DirectoryLocker(const DirectoryLocker&) = delete;
  DirectoryLocker& operator=(const DirectoryLocker&) = delete;
  // Gives back a lock still held.
  ~DirectoryLocker();

  // Takes the lock through `file_system`. A link or anything but a regular file at the
  // lock file fails with 75. Another game holding it is waited for on `clock` up to
  // kLockWaitMs, then this fails with 75; an end signal that `signals` gives way to
  // ends the wait (EndRequested). While the lock is held, `signals` are deferred.
  [[nodiscard]] DirectoryLock Take(FileSystem& file_system, Clock& clock,
                                   EndSignalDeferral& signals);
  bool Held() const { return depth_ > 0; }

  // Remembers a file whose delete failed: each later outermost taking tries again
  // until the file is gone.
  void RetryDeleteUnderLock(std::string name);
  const std::vector<std::string>& PendingDeletes() const { return pending_deletes_; }

 private:
  friend class DirectoryLock;
  // Gives back one level; the outermost gives back the lock file's lock.
  void Release() noexcept;
  // Opens the lock file: a regular file, never through a link, created when missing.
  int OpenLockFile(FileSystem& file_system);
  // What the outermost taking does: leftovers and pending deletes. A directory that
  // cannot be listed has nothing to remove; a file that cannot be removed stays.
  void CleanUp(FileSystem& file_system) noexcept;

  const std::string& directory_;
  FileSystem* file_system_ = nullptr;           // the one the held lock file was opened with
  int depth_ = 0;                               // nested takings held
  int fd_ = -1;                                 // the lock file, while the lock is held
  std::optional<EndSignalsDeferred> deferred_;  // while the lock is held
  std::vector<std::string> pending_deletes_;
};

}  // namespace kubo

#endif  // KUBO_FILES_DIRECTORY_LOCK_H_
