// The game's files: the existence probe, opening and closing, writing lines of items,
// reading items and lines back, the end of a file, deleting, the fixed-length records
// of the upload file, and the lock of the game directory. At most one file is open at
// a time. Text files are written with carriage return and line feed at the end of
// each line; an open input is read by a TextReader over the file's bytes (a line feed
// alone ends a line too, a byte 26 ends the file for every read).
//
// A file opened for output is written to a temporary file of its own beside it and
// put in its place only when it is closed, so a failure never leaves a half-written
// file. The temporary file is always a new one, created exclusively and never
// through a link, named after the file with the process id and a random part
// ("KUBOLAN.SCO.kubo-4711-0123456789abcdef"). A rewrite keeps the old file's mode and
// group where the system allows it; a new file takes the directory's usual rules
// (the umask, the group of a setgid directory). After the rename the directory is
// synced, so that the new file outlasts a power loss.
//
// Anything that is not a regular file (a FIFO, a device, a directory) under a name
// the layer opens fails at once with 75, naming the file; no open ever blocks.
//
// Games that share the directory take its lock (LockDirectory) around every
// read-modify-write: OpenForOutput, OpenRecordFile and DeleteFile are meant to run
// under it, though the layer does not enforce it.
#ifndef KUBO_FILES_FILE_LAYER_H_
#define KUBO_FILES_FILE_LAYER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_error.h"
#include "files/file_system.h"
#include "files/file_waiting.h"
#include "files/text_reader.h"

namespace kubo {

class FileLayer;

// The lock of the game directory, held while this lives. Locks of one FileLayer nest:
// only the outermost takes and gives back the lock file's lock. It must not outlive
// its layer.
class DirectoryLock {
 public:
  DirectoryLock(DirectoryLock&& other) noexcept : layer_(other.layer_) { other.layer_ = nullptr; }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  DirectoryLock& operator=(DirectoryLock&&) = delete;
  ~DirectoryLock();

 private:
  friend class FileLayer;
  explicit DirectoryLock(FileLayer* layer) : layer_(layer) {}
  FileLayer* layer_;
};

// While this lives, the lock's wait and reading do not give way to an end signal:
// the save made after a hang-up runs with the signal pending. Nests; must not
// outlive its layer.
class EndSignalsDeferred {
 public:
  EndSignalsDeferred(EndSignalsDeferred&& other) noexcept : layer_(other.layer_) {
    other.layer_ = nullptr;
  }
  EndSignalsDeferred(const EndSignalsDeferred&) = delete;
  EndSignalsDeferred& operator=(const EndSignalsDeferred&) = delete;
  EndSignalsDeferred& operator=(EndSignalsDeferred&&) = delete;
  ~EndSignalsDeferred();

 private:
  friend class FileLayer;
  explicit EndSignalsDeferred(FileLayer* layer) : layer_(layer) {}
  FileLayer* layer_;
};

class FileLayer {
 public:
  // How long LockDirectory waits for a lock another game holds.
  static constexpr int64_t kLockWaitMs = 5000;
  // How often the wait looks at the lock again (and at the end signals).
  static constexpr int64_t kLockPollMs = 10;

  // Files are named relative to `directory` (a name starting with "/" is used as is);
  // the reference must outlive the layer.
  explicit FileLayer(const std::string& directory, FileSystem& file_system = DefaultFileSystem())
      : directory_(directory), file_system_(&file_system) {}
  FileLayer(const FileLayer&) = delete;
  FileLayer& operator=(const FileLayer&) = delete;
  // Closes what is open; a file being written is dropped, its old content kept.
  ~FileLayer();

  // Puts another file system in place (tests inject failures this way).
  void UseFileSystem(FileSystem& file_system) { file_system_ = &file_system; }
  // Puts another clock, sleep and end-signal check in place (tests use a virtual
  // clock); the reference must outlive the layer.
  void UseWaiting(FileWaiting& waiting) { waiting_ = &waiting; }

  // Whether the file exists: true when it opens for reading, false when the open
  // fails as missing or as a bad name (53 or 52); anything else, a FIFO say, is a
  // failure. Switches the handling in force to the probe's own while it runs and to
  // the error screen at its end; closes every file.
  bool ProbeFile(std::string_view name);

  // The failure handling in force: none until the first probe of the run, then the
  // error screen (the probe's own while a probe runs). The flow asks it which report
  // a failure gets.
  FailureHandling handling() const { return handling_; }
  void set_handling(FailureHandling handling) { handling_ = handling; }

  // Opens an existing file for reading from its start (missing: 53).
  void OpenForInput(std::string_view name);
  // Opens the file for writing, empty; the old content stays until CloseAll.
  void OpenForOutput(std::string_view name);

  // Writes a text item as it is, without quotes or separators.
  void WriteTextItem(std::string_view text);
  // Writes a number item: its NumberText and one blank.
  void WriteNumberItem(int16_t value);
  void WriteNumberItem(double value);
  // Ends the line with carriage return and line feed.
  void EndLine();

  // The reads of the open input, as TextReader reads them. Reading gives way to an
  // end signal (EndRequested) unless the lock is held: a read-modify-write, once
  // begun, is finished.
  std::string ReadTextItem();
  double ReadNumberItem();
  std::string ReadLine();
  // Whether nothing more can be read: the end of the file or a byte 26.
  bool EndOfFile() const;
  // The open input's reader, for the parse functions of the file formats, which read
  // from a TextReader alone. The file was read whole when it was opened (that read
  // gives way to an end signal), so these reads do not look at the signals again.
  TextReader& Input();

  // Closes every open file; a file being written is synced and put in its place.
  void CloseAll();
  // Removes the file (missing: 53).
  void DeleteFile(std::string_view name);
  // The whole content of an existing file, byte for byte (missing: 53); no file may
  // be open.
  std::string ReadWholeFile(std::string_view name);

  // Opens a file of fixed-length records for reading and writing, creating it empty
  // when it is missing: a file that may be read but not written fails here, with 70.
  // The records are held in memory and the changed file is written whole,
  // atomically, at CloseAll.
  void OpenRecordFile(std::string_view name);
  // The length of the open record file in bytes.
  int64_t RecordFileLength();
  // Writes `record` as record `number` (from 1) of records of its own length; a
  // number below 1 fails with 63.
  void WriteRecord(int64_t number, std::string_view record);

  // Closes everything without failing: a file being written is removed with its
  // temporary file, the old content kept. The failure path calls it.
  void Abandon() noexcept;

  // The path of a file name in the game directory.
  std::string PathOf(std::string_view name) const;

  // Takes the lock of the game directory (kLockFileName) for a read-modify-write of
  // its files. Never held across a wait for a key or a pause. The lock file is
  // created when missing and holds no data; a link or anything but a regular file
  // there fails with 75. Another game holding it is waited for up to kLockWaitMs,
  // then this fails with 75; an end signal ends the wait (EndRequested). The
  // outermost taking removes the temporary files that killed runs left and retries
  // the deletes of RetryDeleteUnderLock; a file that cannot be removed stays.
  [[nodiscard]] DirectoryLock LockDirectory();
  // Whether this layer holds the directory's lock now.
  bool HoldsLock() const { return lock_depth_ > 0; }
  // Remembers a file whose delete failed: each later taking of the lock tries again
  // until the file is gone.
  void RetryDeleteUnderLock(std::string name);
  // The files still to be deleted.
  const std::vector<std::string>& PendingDeletes() const { return pending_deletes_; }

  // Makes the layer carry on through an end signal while the result lives.
  [[nodiscard]] EndSignalsDeferred DeferEndSignals();

  // Whether `name` (without a directory) has the form of a temporary file of the
  // layer: a name, ".kubo-", a process id, "-" and 16 hexadecimal digits.
  static bool IsTemporaryName(std::string_view name);

 private:
  friend class DirectoryLock;
  friend class EndSignalsDeferred;
  // Gives back one level of the lock; the outermost gives back the file lock.
  void ReleaseLock() noexcept;
  // Opens the lock file: a regular file, never through a link, created when missing.
  int OpenLockFile();
  // What the outermost taking of the lock does: leftovers and pending deletes.
  void CleanUpUnderLock() noexcept;

  enum class Mode { kClosed, kInput, kOutput, kRecords };

  // Fails with 55 when a file is open already.
  void RequireClosed(std::string_view name) const;
  // Opens the file with `access` (O_RDONLY or O_RDWR) without blocking and checks
  // that it is a regular file; returns its descriptor, or the negated errno of a
  // failed open (a missing file among them).
  int OpenRegular(std::string_view name, int access, FileStatus& status);
  // The whole content of the file; nothing when it is missing and that is allowed.
  std::optional<std::string> ReadWhole(std::string_view name, int access, bool missing_is_empty);
  // Opens the file for reading (OpenForInput without its section).
  void LoadInput(std::string_view name);
  // Opens the temporary file of an output (OpenForOutput without its section).
  void BeginOutput(std::string_view name);
  // Creates a fresh temporary file beside target_ with `mode`; sets temporary_.
  int CreateTemporary(int mode);
  // Gives the new file the old one's mode and group, as far as the system allows;
  // until then it is private to this user.
  void KeepModeAndGroup(const FileStatus& old);
  // Writes what is buffered, syncs and closes the temporary file, puts it in the
  // file's place and syncs the directory.
  void FinishOutput();
  void RequireMode(Mode mode) const;
  // Buffers `bytes`, sending them in large writes.
  void WriteAll(std::string_view bytes);
  // Writes `bytes` to the temporary file now.
  void WriteOut(std::string_view bytes);
  void Flush();
  // Whether an end signal would end the work now: no lock held, nothing deferred.
  bool GivesWayToEndSignals() const { return lock_depth_ == 0 && defer_depth_ == 0; }
  // Ends pure reading with EndRequested when an end signal has arrived (the input's
  // watch calls it after each stretch of read bytes).
  void CheckEndSignal();
  // Closes the descriptor and removes the temporary file after a failed write,
  // then returns the failure to throw.
  GameError FailOutput(int errno_value);

  const std::string& directory_;
  FileSystem* file_system_;
  FileWaiting* waiting_ = &DefaultFileWaiting();
  FailureHandling handling_ = FailureHandling::kNone;
  Mode mode_ = Mode::kClosed;
  std::string name_;                    // the open file's name, for failure details
  int fd_ = -1;                         // output: the temporary file
  std::string target_;                  // output: the path the file gets at CloseAll
  std::string temporary_;               // output: the path written meanwhile
  std::optional<FileStatus> replaced_;  // output: the file it replaces, if any
  TextReader input_;                    // input: the whole file, read from its start
  // Gives way to an end signal after each stretch of the input's reading, also when a
  // file format's parse reads the input directly.
  struct SignalWatch : ReadingWatch {
    explicit SignalWatch(FileLayer& layer) : layer(layer) {}
    void Look() override { layer.CheckEndSignal(); }
    FileLayer& layer;
  };
  SignalWatch signal_watch_{*this};
  std::string data_;                          // records: the whole file
  bool records_changed_ = false;              // records: to be written at CloseAll
  std::string buffer_;                        // output: bytes not written yet
  int lock_depth_ = 0;                        // nested LockDirectory levels held
  int lock_fd_ = -1;                          // the lock file, while the lock is held
  int defer_depth_ = 0;                       // nested DeferEndSignals levels
  std::vector<std::string> pending_deletes_;  // retried at each taking of the lock
};

}  // namespace kubo

#endif  // KUBO_FILES_FILE_LAYER_H_
