// The seam between the file layer and the operating system: the few system calls the
// game's files need. The game uses the POSIX one; tests put a double in its place
// that makes chosen calls fail (a full disk, a refused write) even when run as root.
#ifndef KUBO_FILES_FILE_SYSTEM_H_
#define KUBO_FILES_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kubo {

// What fstat(2) or lstat(2) tells the file layer about a file.
struct FileStatus {
  bool regular = false;  // a regular file (not a FIFO, device, directory or socket)
  bool link = false;     // a symbolic link (lstat only; fstat never sees one)
  uint32_t mode = 0;     // the permission bits, setuid, setgid and sticky included
  uint32_t group = 0;    // the owning group
  int64_t size = 0;      // bytes
  uint64_t device = 0;   // with the inode, which file this is
  uint64_t inode = 0;
  int64_t modified_s = 0;  // the last change of the content, in seconds since 1970
};

// Every call returns its result (0 or more) or the negated errno of its failure.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // open(2) with O_* flags; returns a descriptor.
  virtual int Open(const std::string& path, int flags, int mode) = 0;
  // read(2): the bytes read, 0 at the end.
  virtual int64_t Read(int fd, char* buffer, std::size_t size) = 0;
  // write(2): the bytes written.
  virtual int64_t Write(int fd, const char* data, std::size_t size) = 0;
  // fsync(2).
  virtual int Sync(int fd) = 0;
  // close(2).
  virtual int Close(int fd) = 0;
  // rename(2), replacing `to` in one step.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // rename(2) that never replaces: -EEXIST when anything stands at `to`.
  virtual int RenameNoReplace(const std::string& from, const std::string& to) = 0;
  // unlink(2).
  virtual int Unlink(const std::string& path) = 0;

  // fstat(2).
  virtual int Stat(int fd, FileStatus& status) = 0;
  // lstat(2): the name itself, a link not followed.
  virtual int StatPath(const std::string& path, FileStatus& status) = 0;
  // fcntl(2) clearing O_NONBLOCK, once the file is known to be a regular one.
  virtual int ClearNonBlocking(int fd) = 0;
  // fchmod(2) to `mode`.
  virtual int ChangeMode(int fd, uint32_t mode) = 0;
  // fchown(2) of the group only.
  virtual int ChangeGroup(int fd, uint32_t group) = 0;
  // flock(2) with LOCK_EX | LOCK_NB: -EWOULDBLOCK while another open file holds it,
  // given back when the descriptor is closed.
  virtual int LockExclusive(int fd) = 0;
  // Opens the directory and fsync(2)s it, so that a rename in it lasts.
  virtual int SyncDirectory(const std::string& path) = 0;
  // The names in the directory, "." and ".." left out.
  virtual int ListDirectory(const std::string& path, std::vector<std::string>& names) = 0;

  // getpid(2): part of the names of temporary files.
  virtual int ProcessId() = 0;
  // Whether the process `pid` exists, as kill(2) with signal 0 tells it: 1 when it
  // does (EPERM included: it belongs to another user), 0 when it does not (ESRCH).
  virtual int ProcessExists(int pid) = 0;
  // The time of day in seconds since 1970, as the file system stamps the files.
  virtual int64_t NowSeconds() = 0;
  // A random number for the names of temporary files (getrandom(2)).
  virtual uint64_t RandomNumber() = 0;
};

// The operating system's own calls.
class PosixFileSystem : public FileSystem {
 public:
  int Open(const std::string& path, int flags, int mode) override;
  int64_t Read(int fd, char* buffer, std::size_t size) override;
  int64_t Write(int fd, const char* data, std::size_t size) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int RenameNoReplace(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override;
  int Stat(int fd, FileStatus& status) override;
  int StatPath(const std::string& path, FileStatus& status) override;
  int ClearNonBlocking(int fd) override;
  int ChangeMode(int fd, uint32_t mode) override;
  int ChangeGroup(int fd, uint32_t group) override;
  int LockExclusive(int fd) override;
  int SyncDirectory(const std::string& path) override;
  int ListDirectory(const std::string& path, std::vector<std::string>& names) override;
  int ProcessId() override;
  int ProcessExists(int pid) override;
  int64_t NowSeconds() override;
  uint64_t RandomNumber() override;
};

// The one POSIX file system; it holds no state, so sharing it is safe.
FileSystem& DefaultFileSystem();

// The path of the file `name` in `directory`; a name starting with "/" is used as it
// is, and so is every name when the directory is empty.
inline std::string PathIn(const std::string& directory, std::string_view name) {
  if (name.starts_with('/') || directory.empty()) return std::string(name);
  return directory + "/" + std::string(name);
}

}  // namespace kubo

#endif  // KUBO_FILES_FILE_SYSTEM_H_
