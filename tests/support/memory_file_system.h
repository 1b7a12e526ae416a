// A file system held in memory for the fuzz targets, on the tests' one file system
// base (support/test_file_system.h): files are byte strings keyed by path, so a run
// touches no disk, needs no clean-up and costs no sync. Every file is a regular one of
// mode 0644 with an inode number of its own; locks are always free (one process, one
// layer), the one process is number 1 and the time stands still.
#ifndef KUBO_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
#define KUBO_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "files/file_system.h"
#include "support/test_file_system.h"

namespace kubo::testing {

// The files in memory, with the calls of FileSystem.
class MemoryFiles {
 public:
  // The files by their full path; tests put and look at them directly.
  std::map<std::string, std::string> files;

  int Open(const std::string& path, int flags, int mode);
  int64_t Read(int fd, char* buffer, std::size_t size);
  int64_t Write(int fd, const char* data, std::size_t size);
  int Sync(int fd);
  int Close(int fd);
  int Rename(const std::string& from, const std::string& to);
  int RenameNoReplace(const std::string& from, const std::string& to);
  int Unlink(const std::string& path);
  int Stat(int fd, FileStatus& status);
  int StatPath(const std::string& path, FileStatus& status);
  int ClearNonBlocking(int fd);
  int ChangeMode(int fd, uint32_t mode);
  int ChangeGroup(int fd, uint32_t group);
  int LockExclusive(int fd);
  int SyncDirectory(const std::string& path);
  int ListDirectory(const std::string& path, std::vector<std::string>& names);
  int ProcessId() { return 1; }
  int ProcessExists(int pid) { return pid == 1 ? 1 : 0; }
  int64_t NowSeconds() { return 0; }
  uint64_t RandomNumber() { return next_random_++; }

 private:
  // The status of the file at `path`, which exists.
  void Fill(const std::string& path, FileStatus& status);

  struct OpenFile {
    std::string path;
    std::size_t position = 0;
    bool writing = false;
  };

  std::map<int, OpenFile> open_;
  std::map<std::string, uint64_t> inodes_;  // by path; a rename takes its inode along
  uint64_t next_inode_ = 1;
  int next_fd_ = 3;
  uint64_t next_random_ = 1;
};

class MemoryFileSystem : public TestFileSystem<MemoryFiles> {
 public:
  // The files by their full path.
  std::map<std::string, std::string>& files = backend().files;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
