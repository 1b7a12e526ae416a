// The game's files: the existence probe, opening and closing, writing lines of items,
// reading items and lines back, the end of a file, deleting, and the fixed-length
// records of the upload file. At most one file is open at a time. Text files end
// their lines with carriage return and line feed; a byte 26 ends a file for every
// read. A file opened for output is written to a temporary file beside it and put in
// its place only when it is closed, so a failure never leaves a half-written file.
#ifndef KUBO_FILES_FILE_LAYER_H_
#define KUBO_FILES_FILE_LAYER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/game_error.h"
#include "files/file_system.h"

namespace kubo {

class FileLayer;

// The lock of the game directory, held while this lives. Locks of one FileLayer nest:
// only the outermost takes and gives back the lock file's lock.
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

class FileLayer {
 public:
  // Files are named relative to `directory` (a name starting with "/" is used as is);
  // the reference must outlive the layer.
  explicit FileLayer(const std::string& directory, FileSystem& file_system = DefaultFileSystem())
      : directory_(directory), file_system_(&file_system) {}
  FileLayer(const FileLayer&) = delete;
  FileLayer& operator=(const FileLayer&) = delete;
  // Closes what is open; a file being written is dropped, its old content kept.
  ~FileLayer() { Abandon(); }

  // Puts another file system in place (tests inject failures this way).
  void UseFileSystem(FileSystem& file_system) { file_system_ = &file_system; }

  // Whether the file exists: true when it opens for reading, false when the open
  // fails as missing or as a bad name (53 or 52). Switches `handling` to the probe's
  // own while it runs and to the error screen at its end; closes every file.
  bool ProbeFile(std::string_view name, FailureHandling& handling);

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

  // Reads a text item: a quoted one up to its closing quote, or one up to the next
  // "," or line end, without its leading and trailing blanks.
  std::string ReadTextItem();
  // Reads a number item up to the next ",", blank or line end, as NumberFromText.
  double ReadNumberItem();
  // Reads the rest of the line, ended by carriage return (with the line feed after
  // it) or by a line feed alone.
  std::string ReadLine();
  // Whether nothing more can be read: the end of the file or a byte 26.
  bool EndOfFile() const;

  // Closes every open file; a file being written is synced and put in its place.
  void CloseAll();
  // Removes the file (missing: 53).
  void DeleteFile(std::string_view name);
  // The whole content of an existing file, byte for byte (missing: 53); no file may
  // be open.
  std::string ReadWholeFile(std::string_view name);

  // Opens a file of fixed-length records for reading and writing, creating it empty
  // when it is missing. The records are held in memory and the changed file is
  // written whole, atomically, at CloseAll.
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
  // its files. Never held across a wait for a key or a pause.
  [[nodiscard]] DirectoryLock LockDirectory();
  // Whether this layer holds the directory's lock now.
  bool HoldsLock() const { return lock_depth_ > 0; }
  // Remembers a file whose delete failed: each later taking of the lock tries again.
  void RetryDeleteUnderLock(std::string name);

 private:
  friend class DirectoryLock;
  // Gives back one level of the lock; the outermost gives back the file lock.
  void ReleaseLock() noexcept;

  enum class Mode { kClosed, kInput, kOutput, kRecords };

  // Fails with 55 when a file is open already.
  void RequireClosed(std::string_view name) const;
  // The whole content of the file; nothing when it is missing and that is allowed.
  std::optional<std::string> ReadWhole(std::string_view name, bool missing_is_empty);
  // Opens the file for reading (OpenForInput without its section).
  void LoadInput(std::string_view name);
  // Opens the temporary file of an output (OpenForOutput without its section).
  void BeginOutput(std::string_view name);
  // Syncs and closes the temporary file and puts it in the file's place.
  void FinishOutput();
  void RequireMode(Mode mode) const;
  void WriteAll(std::string_view bytes);
  bool AtEnd() const;
  void SkipBlanks();
  // After an item: blanks, then a "," or a line end is taken.
  void EndItem();
  // Closes the descriptor and removes the temporary file after a failed write,
  // then returns the failure to throw.
  GameError FailOutput(int errno_value);

  const std::string& directory_;
  FileSystem* file_system_;
  Mode mode_ = Mode::kClosed;
  std::string name_;              // the open file's name, for failure details
  int fd_ = -1;                   // output: the temporary file
  std::string target_;            // output: the path the file gets at CloseAll
  std::string temporary_;         // output: the path written meanwhile
  std::string data_;              // input and records: the whole file
  bool records_changed_ = false;  // records: to be written at CloseAll
  std::size_t position_ = 0;
  int lock_depth_ = 0;                        // nested LockDirectory levels held
  std::vector<std::string> pending_deletes_;  // retried at each taking of the lock
};

}  // namespace kubo

#endif  // KUBO_FILES_FILE_LAYER_H_
