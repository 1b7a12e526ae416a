// The game directory's lock held by a reader that writes nothing: the lock file that is
// there already, opened read-only, never created and never through a link, and its
// flock taken with the same wait as a game's. No clean-up runs under it, so a look at
// the files changes none of them, and no game changes one while it lasts.
#ifndef KUBO_FILES_READING_LOCK_H_
#define KUBO_FILES_READING_LOCK_H_

#include <optional>
#include <string>

#include "core/clock.h"
#include "files/file_system.h"

namespace kubo {

// The open lock file; the lock is held from Take until this ends.
class ReadingLock {
 public:
  ReadingLock(ReadingLock&& other) noexcept : file_system_(other.file_system_), fd_(other.fd_) {
    other.fd_ = -1;
  }
  ReadingLock(const ReadingLock&) = delete;
  ReadingLock& operator=(const ReadingLock&) = delete;
  ReadingLock& operator=(ReadingLock&&) = delete;
  // Closing the lock file gives the lock back.
  ~ReadingLock();

  // Takes the lock; another game holding it is waited for on `clock` up to kLockWaitMs,
  // then this fails with 75 ("held by another game").
  void Take(Clock& clock);

 private:
  friend std::optional<ReadingLock> OpenLockForReading(const std::string& directory,
                                                       FileSystem& file_system);
  ReadingLock(FileSystem& file_system, int fd) : file_system_(&file_system), fd_(fd) {}

  FileSystem* file_system_;
  int fd_;
};

// Opens the lock file (kLockFileName) of `directory` when it exists, nothing when there
// is none; a link, or anything but a regular file, fails with 75 as it stops a game,
// and a lock file that cannot be opened fails with the system's error.
std::optional<ReadingLock> OpenLockForReading(const std::string& directory,
                                              FileSystem& file_system);

}  // namespace kubo

#endif  // KUBO_FILES_READING_LOCK_H_
