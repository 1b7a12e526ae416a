// The temporary file a rewrite goes through: a new file beside the one it replaces,
// created exclusively and never through a link, written, synced and renamed into the
// file's place, then the directory synced, so that the new file outlasts a power loss.
// Its name is the file's own, ".kubo-", the process id, "-" and 16 lower-case
// hexadecimal digits of a random number ("KUBOLAN.SCO.kubo-4711-0123456789abcdef");
// only names of this form are ever removed as leftovers of a killed run.
#ifndef KUBO_FILES_TEMPORARY_FILE_H_
#define KUBO_FILES_TEMPORARY_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace kubo {

// The temporary name of `path` for the process `process_id` and the random `number`.
std::string TemporaryName(std::string_view path, int process_id, uint64_t number);

// Whether `name` (without a directory) has the form of a temporary file's name.
bool IsTemporaryName(std::string_view name);

// The process id a temporary file's name records; nothing for a name of another form
// or a number too large to be one.
std::optional<int> TemporaryNameProcess(std::string_view name);

// Syncs the directory that holds `path`, so that a rename in it lasts; a directory
// that cannot be synced (a file system that does not do it, a directory that may be
// written but not opened) is no failure, and any other failure names `name`.
void SyncDirectoryOf(FileSystem& file_system, const std::string& path, std::string_view name);

// One temporary file; until it is put in place, it is removed again when this ends,
// so a failed rewrite leaves nothing behind. Failures name the file being rewritten.
class TemporaryFile {
 public:
  // `name` is the rewritten file's name; both references must outlive this.
  TemporaryFile(FileSystem& file_system, std::string_view name)
      : file_system_(file_system), name_(name) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  // Creates a fresh file beside `target` with `mode`.
  void Create(const std::string& target, int mode);
  // Writes all of `bytes`, in large writes.
  void Write(std::string_view bytes);
  // Gives the file the mode and group of the file it replaces, as far as the system
  // allows; until then it is private to this user.
  void KeepModeAndGroup(const FileStatus& old);
  // Syncs and closes the file, renames it to `target` and syncs the directory.
  void PutInPlace(const std::string& target) {
    Seal();
    MoveInto(target);
  }
  // The two halves of PutInPlace, for a check between them: syncs and closes the file,
  // so that its content is on the disk before it takes the old one's place ...
  void Seal();
  // ... then renames it to `target` and syncs the directory.
  void MoveInto(const std::string& target);

 private:
  FileSystem& file_system_;
  std::string_view name_;
  int fd_ = -1;
  std::string path_;  // until the file is in place
};

}  // namespace kubo

#endif  // KUBO_FILES_TEMPORARY_FILE_H_
