// The game's files on the disk, what every file format needs of them: a file opened
// and read whole (a text file then read by a TextReader), a file replaced atomically
// by new bytes, the fixed-length records of the upload file, and the lock of the game
// directory. At most one file is open at a time; the formats themselves parse from a
// TextReader and write through a TextWriter.
//
// A replaced file is written to a temporary file of its own beside it and put in its
// place by a rename, so a failure never leaves a half-written file. The temporary
// file is always a new one, created exclusively and never through a link (its name
// is described in files/temporary_file.h). A rewrite keeps the old file's mode and
// group where the system allows it; a new file takes the directory's usual rules (the
// umask, the group of a setgid directory). After the rename the directory is synced,
// so that the new file outlasts a power loss.
//
// Anything that is not a regular file (a FIFO, a device, a directory) under a name
// the layer opens fails at once with 75, naming the file; no open ever blocks. A link
// is never followed where the file is written, nor under a name the game rewrites or
// deletes (IsSharedFileName), not even to read it: that fails with 75 too, so the
// game never discloses, copies or takes the mode of what a link points at.
//
// Games that share the directory take its lock (LockDirectory) around every
// read-modify-write: ReplaceFile, OpenRecordFile, RenameFile and DeleteFile are meant
// to run under it, though the layer does not enforce it. Under the lock, each of them
// looks right before it commits (the rename, the delete) whether the lock is still on
// the file at the lock file's name, and commits nothing when it is not: it raises
// LockLost (files/directory_lock.h) for a change that can start over, and fails with
// 75 otherwise. The changes of the game's files run through files/shared_change.h,
// which takes the lock, finishes what earlier games left half done and starts a change
// over when its lock was lost; the layer itself knows no file format.
#ifndef KUBO_FILES_FILE_LAYER_H_
#define KUBO_FILES_FILE_LAYER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/game_error.h"
#include "files/directory_lock.h"
#include "files/end_signal_deferral.h"
#include "files/file_system.h"
#include "files/text_reader.h"

namespace kubo {

// What the units above the layer check the changes that earlier games left pending
// against (files/shared_change.h); the layer only carries it for them.
struct IntentChecks;

class FileLayer {
 public:
  // Files are named relative to `directory` (a name starting with "/" is used as is)
  // and `clock` times the wait for the lock; the references must outlive the layer.
  explicit FileLayer(const std::string& directory, FileSystem& file_system = DefaultFileSystem(),
                     Clock& clock = SystemClock())
      : directory_(directory), file_system_(&file_system), clock_(&clock), locker_(directory) {}
  FileLayer(const FileLayer&) = delete;
  FileLayer& operator=(const FileLayer&) = delete;
  // Closes what is open; records not written yet are dropped, the old file kept.
  ~FileLayer() { Abandon(); }

  // The clock of the lock's wait.
  Clock& clock() const { return *clock_; }

  // Carries `checks` (or none) for the units above; they must outlive the layer or be
  // replaced first.
  void CarryIntentChecks(const IntentChecks* checks) { intent_checks_ = checks; }
  const IntentChecks* intent_checks() const { return intent_checks_; }

  // Whether the file exists, every file closed after: true when it opens for reading,
  // false when the open fails as missing or as a bad name (53 or 52), and anything
  // else (a FIFO, say) fails.
  bool ProbeFile(std::string_view name);

  // Opens an existing file (missing: 53), reads it whole and returns its reader, valid
  // until CloseAll; the read, and the reading of items and lines after each stretch of
  // bytes, give way to an end signal (EndRequested, the file closed) unless the signals
  // are deferred, as under the lock, where a read-modify-write once begun is finished.
  TextReader& OpenForInput(std::string_view name);
  // The whole content of an existing file, byte for byte (missing: 53); no file may
  // be open.
  std::string ReadWholeFile(std::string_view name);

  // Replaces the file, or creates it, with `bytes`, atomically; an existing file that
  // may not be written fails before anything is written.
  void ReplaceFile(std::string_view name, std::string_view bytes);
  // Fails as ReplaceFile would before it writes anything, for an existing file that may
  // not be written, without changing it; a missing file is fine (it would be created).
  void RequireWritable(std::string_view name);

  // Opens a file of fixed-length records for reading and writing, held in memory and
  // replaced at CloseAll when changed, created empty when it is missing; a file that
  // may be read but not written fails here, with 70.
  void OpenRecordFile(std::string_view name);
  // The length of the open record file in bytes.
  int64_t RecordFileLength() const;
  // Writes `record` as record `number` (from 1) of records of its own length; a
  // number below 1 fails with 63.
  void WriteRecord(int64_t number, std::string_view record);
  // The bytes of record `number` (from 1) of records of `size` bytes, as far as the
  // open record file holds them.
  std::string_view RecordAt(int64_t number, std::size_t size) const;

  // Closes every open file; a changed record file is put in its place.
  void CloseAll();
  // Removes the file (missing: 53).
  void DeleteFile(std::string_view name);
  // Removes the file; false when it is missing.
  bool DeleteIfPresent(std::string_view name);
  // Renames the file `from` to `to`, replacing what stands there, and syncs the
  // directory; false when `from` is missing.
  bool RenameFile(std::string_view from, std::string_view to);
  // Renames the file `from` to `to` only while nothing stands at `to`, and syncs the
  // directory; false when something does (a missing `from` fails with 53).
  bool RenameToFreeName(std::string_view from, std::string_view to);
  // Closes everything without failing, as the failure path needs: changed records are
  // dropped, the old file kept.
  void Abandon() noexcept;

  // The path of a file name in the game directory.
  std::string PathOf(std::string_view name) const { return PathIn(directory_, name); }

  // Takes the lock of the game directory for a read-modify-write of its files
  // (DirectoryLocker::Take, the wait counted from `since_ms` when given), never to be
  // held across a wait for a key or a pause. It is only the lock: what earlier games
  // left pending is finished by the changes' runner (files/shared_change.h).
  [[nodiscard]] DirectoryLock LockDirectory(std::optional<int64_t> since_ms = std::nullopt);
  // Whether this layer holds the directory's lock now.
  bool HoldsLock() const { return locker_.Held(); }
  // Makes `observer` (or nobody) hear of a long wait for the lock; it must outlive
  // the layer or be replaced first.
  void ObserveLockWait(LockWaitObserver* observer) { lock_wait_observer_ = observer; }

  // While this lives, a taking of the lock waits at most its limit.
  class LockWaitLimit {
   public:
    LockWaitLimit(DirectoryLocker& locker, int64_t ms)
        : locker_(locker), before_(locker.SetWaitLimit(ms)) {}
    LockWaitLimit(const LockWaitLimit&) = delete;
    LockWaitLimit& operator=(const LockWaitLimit&) = delete;
    ~LockWaitLimit() { locker_.SetWaitLimit(before_); }

   private:
    DirectoryLocker& locker_;
    int64_t before_;
  };
  [[nodiscard]] LockWaitLimit LimitLockWait(int64_t ms) { return LockWaitLimit(locker_, ms); }

  // Which names the game directory holds, from the listing the outermost taking of
  // the lock made and this layer's own changes since; nothing when the lock is not
  // held or the directory could not be listed.
  const DirectoryListing* ListingUnderLock() const { return locker_.Listing(); }

  // Makes the layer carry on through an end signal while the result lives.
  [[nodiscard]] EndSignalsDeferred DeferEndSignals() { return signals_.Defer(); }

  // While this lives, a commit under a lost lock raises LockLost, for the runner of
  // the change to start it over (files/shared_change.h).
  class ChangesStartOver {
   public:
    explicit ChangesStartOver(FileLayer& layer) : layer_(layer) { ++layer_.changes_start_over_; }
    ChangesStartOver(const ChangesStartOver&) = delete;
    ChangesStartOver& operator=(const ChangesStartOver&) = delete;
    ~ChangesStartOver() { --layer_.changes_start_over_; }

   private:
    FileLayer& layer_;
  };

 private:
  enum class Mode { kClosed, kInput, kRecords };

  // Fails with 55 when a file is open already.
  void RequireClosed(std::string_view name) const;
  void RequireMode(Mode mode) const;
  // Opens the file with `access` (O_RDONLY, O_WRONLY or O_RDWR) without blocking and
  // checks that it is a regular file; returns its descriptor, or the negated errno of
  // a failed open (a missing file among them).
  int OpenRegular(std::string_view name, int access, FileStatus& status);
  // The whole content of the file; nothing when it is missing and that is allowed.
  std::optional<std::string> ReadWhole(std::string_view name, int access, bool missing_is_empty);
  // Opens the file for reading (OpenForInput without its section).
  void LoadInput(std::string_view name);
  // Whether the file exists, failing as a rewrite of it would before anything is
  // written (a file that may not be written, anything but a regular file); `old` is
  // its status.
  bool OpenToReplace(std::string_view name, FileStatus& old);
  // RenameFile, or RenameToFreeName when `no_replace`.
  bool Rename(std::string_view from, std::string_view to, bool no_replace);
  // Replaces the file (ReplaceFile; `open_section` is the section of the opening).
  void Replace(std::string_view name, std::string_view bytes, std::optional<int32_t> open_section);
  // Ends the work with EndRequested, everything closed, when an end signal has
  // arrived that the work gives way to.
  void GiveWayToEndSignal();
  // Right before a commit: under a lock that is no longer on the file at the lock
  // file's name, closes everything and raises LockLost instead (75 where no change
  // can start over).
  void RequireLockStillHeld();

  // Gives way to an end signal after each stretch of the input's reading, also when a
  // file format's parse reads the input directly.
  struct SignalWatch : ReadingWatch {
    explicit SignalWatch(FileLayer& layer) : layer(layer) {}
    void Look() override { layer.GiveWayToEndSignal(); }
    FileLayer& layer;
  };

  const std::string& directory_;
  FileSystem* file_system_;
  Clock* clock_;
  LockWaitObserver* lock_wait_observer_ = nullptr;
  const IntentChecks* intent_checks_ = nullptr;
  int changes_start_over_ = 0;  // ChangesStartOver alive
  Mode mode_ = Mode::kClosed;
  std::string name_;  // the open file's name, for failure details
  TextReader input_;  // the whole file opened for input, read from its start
  SignalWatch signal_watch_{*this};
  std::string records_;           // the whole record file, while it is open
  bool records_changed_ = false;  // the record file is to be written at CloseAll
  EndSignalDeferral signals_;
  DirectoryLocker locker_;  // after signals_, which it defers while held
};

}  // namespace kubo

#endif  // KUBO_FILES_FILE_LAYER_H_
