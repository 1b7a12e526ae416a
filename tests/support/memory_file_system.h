// A file system held in memory for the fuzz targets: files are byte strings keyed by
// path, so a run touches no disk, needs no clean-up and costs no sync. Every file is
// a regular one of mode 0644; locks are always free (one process, one layer).
#ifndef KUBO_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
#define KUBO_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "files/file_system.h"

namespace kubo::testing {

class MemoryFileSystem : public FileSystem {
 public:
  // The files by their full path; tests put and look at them directly.
  std::map<std::string, std::string> files;

  int Open(const std::string& path, int flags, int mode) override;
  int64_t Read(int fd, char* buffer, std::size_t size) override;
  int64_t Write(int fd, const char* data, std::size_t size) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override;
  int Stat(int fd, FileStatus& status) override;
  int ClearNonBlocking(int fd) override;
  int ChangeMode(int fd, uint32_t mode) override;
  int ChangeGroup(int fd, uint32_t group) override;
  int LockExclusive(int fd) override;
  int SyncDirectory(const std::string& path) override;
  int ListDirectory(const std::string& path, std::vector<std::string>& names) override;
  int ProcessId() override { return 1; }
  uint64_t RandomNumber() override { return next_random_++; }

 private:
  struct OpenFile {
    std::string path;
    std::size_t position = 0;
    bool writing = false;
  };

  std::map<int, OpenFile> open_;
  int next_fd_ = 3;
  uint64_t next_random_ = 1;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_MEMORY_FILE_SYSTEM_H_
