// A file system for tests that passes every call to the real one except those it is
// told to fail: the n-th call of an operation fails with a chosen errno, so the
// failure paths (a full disk, a refused write, a device error) run even as root. The
// random numbers of temporary names can be chosen too.
#ifndef KUBO_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
#define KUBO_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "files/file_system.h"

namespace kubo::testing {

enum class FsCall {
  kOpen,
  kRead,
  kWrite,
  kSync,
  kClose,
  kRename,
  kUnlink,
  kStat,
  kClearNonBlocking,
  kChangeMode,
  kChangeGroup,
  kLockExclusive,
  kSyncDirectory,
  kListDirectory,
};
inline constexpr int kFsCallCount = 14;

// The call's name as the system knows it ("write", "fsync", "flock").
const char* FsCallName(FsCall call);

class FaultyFileSystem : public FileSystem {
 public:
  // The call of `call` after `skip` successful ones fails with `errno_value`.
  void Fail(FsCall call, int errno_value, int skip = 0);
  // How many times `call` was made.
  int calls(FsCall call) const { return counts_[static_cast<int>(call)]; }
  // The next random numbers drawn, before the real ones.
  void QueueRandom(uint64_t number) { random_numbers_.push_back(number); }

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
  int ProcessId() override { return real_.ProcessId(); }
  uint64_t RandomNumber() override;

 private:
  struct Fault {
    int errno_value = 0;
    int skip = 0;
  };

  // Counts the call; the negated errno when it is the one to fail.
  std::optional<int> Injected(FsCall call);

  PosixFileSystem real_;
  std::array<std::optional<Fault>, kFsCallCount> faults_;
  std::array<int, kFsCallCount> counts_{};
  std::deque<uint64_t> random_numbers_;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
