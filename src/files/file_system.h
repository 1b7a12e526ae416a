// The seam between the file layer and the operating system: the few system calls the
// game's files need. The game uses the POSIX one; tests put a double in its place
// that makes chosen calls fail (a full disk, a refused write) even when run as root.
#ifndef KUBO_FILES_FILE_SYSTEM_H_
#define KUBO_FILES_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace kubo {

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
  // unlink(2).
  virtual int Unlink(const std::string& path) = 0;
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
  int Unlink(const std::string& path) override;
};

// The one POSIX file system; it holds no state, so sharing it is safe.
FileSystem& DefaultFileSystem();

}  // namespace kubo

#endif  // KUBO_FILES_FILE_SYSTEM_H_
