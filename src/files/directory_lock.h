// The lock of the game directory: games that share the directory take it around every
// read-modify-write of its files. It is the flock of the lock file (kLockFileName), an
// empty file of mode 0660 (before the umask) created when missing, so that only the
// directory's owner and group can open it, and it contends between processes and
// between two file layers of one process alike. A lock taken on a lock file that was
// removed or replaced meanwhile is no lock: it is given back and taken again on the
// file that stands there now.
//
// A lock file can also be removed or replaced while a game holds the lock (by a hand,
// or a clean-up of stale locks): from then on another game may take a lock of its own
// on the new file. So the holder looks again right before each change it commits (a
// rename or a delete of a shared file, files/file_layer.h): a lock that is no longer
// on the file at the name commits nothing, and the change starts over (LockLost).
//
// The outermost taking lists the directory once: it removes what killed runs left
// behind (their temporary files, once the run that made one is gone and the file is a
// minute old), and the listing then answers which names are there for as long as the
// lock is held.
#ifndef KUBO_FILES_DIRECTORY_LOCK_H_
#define KUBO_FILES_DIRECTORY_LOCK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/game_error.h"
#include "files/directory_listing.h"
#include "files/end_signal_deferral.h"
#include "files/file_system.h"

namespace kubo {

// How long a taking waits for a lock another game holds: a minute while a player
// waits at the screen, half a minute for the save of a game whose terminal went away.
inline constexpr int64_t kLockWaitMs = 60000;
inline constexpr int64_t kHangUpLockWaitMs = 30000;
// After how long a wait the player is told of it.
inline constexpr int64_t kLockWaitNoticeMs = 1000;
// How often the wait looks at the lock again (and at the end signals).
inline constexpr int64_t kLockPollMs = 10;
// How old a leftover temporary file of a run that no longer exists must be before it
// is removed, in seconds.
inline constexpr int64_t kLeftoverAgeS = 60;

// Told when a taking of the lock has waited kLockWaitNoticeMs for another game, and
// when that wait is over. Its calls must not fail: the wait goes on either way.
class LockWaitObserver {
 public:
  virtual ~LockWaitObserver() = default;
  // The taking has waited a while and goes on waiting.
  virtual void WaitingForLock() = 0;
  // The wait announced by WaitingForLock is over, with the lock or without it.
  virtual void LockWaitOver() = 0;
};

// Whether `error` is a taking of the lock that waited its whole time for another game.
bool IsLockWaitFailure(const GameError& error);

// What a commit under a lock that is no longer held raises instead of committing, in
// a change that can start over (FileLayer::ChangesStartOver): the lock file at the
// name is not the one held any more (removed, or replaced). It is no failure, so no
// GameError: the runner of the change (files/shared_change.h) takes the lock again and
// starts the change over.
struct LockLost {};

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

  // Takes the lock through `file_system`, deferring `signals` while it is held: a link
  // or anything but a regular file at the lock file fails with 75, and so does another
  // game holding it past the wait limit (kLockWaitMs unless set) on `clock`; `observer`,
  // when given, hears of a long wait, and an end signal that `signals` gives way to
  // ends the wait (EndRequested). The wait is counted from `since_ms` on `clock` when
  // it is given: a change that lost its lock waits its limit once over all its takings,
  // and a taking whose limit has passed before it begins fails at once.
  [[nodiscard]] DirectoryLock Take(FileSystem& file_system, Clock& clock,
                                   EndSignalDeferral& signals, LockWaitObserver* observer,
                                   std::optional<int64_t> since_ms = std::nullopt);
  bool Held() const { return depth_ > 0; }
  // Whether the lock held is still on the file at the lock file's name (true when no
  // lock is held); a failure to look fails.
  bool StillHeld();

  // How long a taking waits for the lock from now on; returns the limit before.
  int64_t SetWaitLimit(int64_t ms);

  // The listing of the directory made by the outermost taking, while the lock is
  // held; nothing when the lock is not held or the directory could not be listed.
  const DirectoryListing* Listing() const { return listing_ ? &*listing_ : nullptr; }
  // Notes a change of the directory made under the lock (a name put in place or
  // removed) in its listing.
  void NoteAdded(std::string_view name);
  void NoteRemoved(std::string_view name);

 private:
  friend class DirectoryLock;
  // Gives back one level; the outermost gives back the lock file's lock.
  void Release() noexcept;
  // Opens the lock file: a regular file, never through a link, created when missing.
  int OpenLockFile(FileSystem& file_system);
  // Whether the open lock file `fd` is still the file at the lock file's name.
  bool StillTheLockFile(FileSystem& file_system, int fd);
  // Whether the temporary file `name` is a leftover to remove: the run its name
  // records is gone and the file was last written kLeftoverAgeS or more before `now`.
  bool IsLeftover(FileSystem& file_system, const std::string& name, int64_t now);
  // What the outermost taking does: the listing and the leftovers (a directory that
  // cannot be listed has no listing and nothing to remove, a file that cannot be
  // removed stays).
  void CleanUp(FileSystem& file_system) noexcept;

  const std::string& directory_;
  FileSystem* file_system_ = nullptr;  // the one the held lock file was opened with
  int depth_ = 0;                      // nested takings held
  int fd_ = -1;                        // the lock file, while the lock is held
  int64_t wait_limit_ms_ = kLockWaitMs;
  std::optional<EndSignalsDeferred> deferred_;  // while the lock is held
  std::optional<DirectoryListing> listing_;     // while the lock is held
};

}  // namespace kubo

#endif  // KUBO_FILES_DIRECTORY_LOCK_H_
