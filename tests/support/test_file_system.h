// The one base of the tests' file systems: it writes out the calls of the FileSystem
// seam once, counts every call, makes the n-th call of an operation fail with a chosen
// errno when told to (a full disk, a refused write, a device error, even as root),
// and hands every other call to its backend: the real system's calls
// (FaultyFileSystem) or files held in memory (MemoryFileSystem). The random numbers of
// temporary names can be chosen too.
#ifndef KUBO_TESTS_SUPPORT_TEST_FILE_SYSTEM_H_
#define KUBO_TESTS_SUPPORT_TEST_FILE_SYSTEM_H_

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
  kStatPath,
};
inline constexpr int kFsCallCount = 15;

// The call's name as the system knows it ("write", "fsync", "flock").
const char* FsCallName(FsCall call);

// The faults to inject and the calls counted, whatever the backend.
class CallFaults {
 public:
  // The call of `call` after `skip` successful ones fails with `errno_value`.
  void Fail(FsCall call, int errno_value, int skip = 0);
  // The call of `call` after `skip` successful ones is never made: the process kills
  // itself with SIGKILL first, as kill -9 or a power loss would end it there (for a
  // forked child).
  void KillAt(FsCall call, int skip = 0);
  // How many times `call` was made.
  int calls(FsCall call) const { return counts_[static_cast<int>(call)]; }
  // The next random numbers drawn, before the backend's own.
  void QueueRandom(uint64_t number) { random_numbers_.push_back(number); }

 protected:
  // Counts the call; the negated errno when it is the one to fail.
  std::optional<int> Injected(FsCall call);
  // The next queued random number, if any.
  std::optional<uint64_t> QueuedRandom();

 private:
  struct Fault {
    int errno_value = 0;  // 0: the process is killed
    int skip = 0;
  };

  std::array<std::optional<Fault>, kFsCallCount> faults_;
  std::array<int, kFsCallCount> counts_{};
  std::deque<uint64_t> random_numbers_;
};

// `Backend` has the calls of FileSystem, virtual or not.
template <typename Backend>
class TestFileSystem : public FileSystem, public CallFaults {
 public:
  TestFileSystem() = default;
  TestFileSystem(const TestFileSystem&) = delete;
  TestFileSystem& operator=(const TestFileSystem&) = delete;

  Backend& backend() { return backend_; }

  int Open(const std::string& path, int flags, int mode) override {
    if (auto e = Injected(FsCall::kOpen)) return *e;
    return backend_.Open(path, flags, mode);
  }
  int64_t Read(int fd, char* buffer, std::size_t size) override {
    if (auto e = Injected(FsCall::kRead)) return *e;
    return backend_.Read(fd, buffer, size);
  }
  int64_t Write(int fd, const char* data, std::size_t size) override {
    if (auto e = Injected(FsCall::kWrite)) return *e;
    return backend_.Write(fd, data, size);
  }
  int Sync(int fd) override {
    if (auto e = Injected(FsCall::kSync)) return *e;
    return backend_.Sync(fd);
  }
  // A failed close still releases the descriptor, as close(2) does on Linux.
  int Close(int fd) override {
    const auto e = Injected(FsCall::kClose);
    const int result = backend_.Close(fd);
    return e ? *e : result;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (auto e = Injected(FsCall::kRename)) return *e;
    return backend_.Rename(from, to);
  }
  // Counted and failed as a rename: it is one, that only never replaces.
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    if (auto e = Injected(FsCall::kRename)) return *e;
    return backend_.RenameNoReplace(from, to);
  }
  int Unlink(const std::string& path) override {
    if (auto e = Injected(FsCall::kUnlink)) return *e;
    return backend_.Unlink(path);
  }
  int Stat(int fd, FileStatus& status) override {
    if (auto e = Injected(FsCall::kStat)) return *e;
    return backend_.Stat(fd, status);
  }
  int StatPath(const std::string& path, FileStatus& status) override {
    if (auto e = Injected(FsCall::kStatPath)) return *e;
    return backend_.StatPath(path, status);
  }
  int ClearNonBlocking(int fd) override {
    if (auto e = Injected(FsCall::kClearNonBlocking)) return *e;
    return backend_.ClearNonBlocking(fd);
  }
  int ChangeMode(int fd, uint32_t mode) override {
    if (auto e = Injected(FsCall::kChangeMode)) return *e;
    return backend_.ChangeMode(fd, mode);
  }
  int ChangeGroup(int fd, uint32_t group) override {
    if (auto e = Injected(FsCall::kChangeGroup)) return *e;
    return backend_.ChangeGroup(fd, group);
  }
  int LockExclusive(int fd) override {
    if (auto e = Injected(FsCall::kLockExclusive)) return *e;
    return backend_.LockExclusive(fd);
  }
  int SyncDirectory(const std::string& path) override {
    if (auto e = Injected(FsCall::kSyncDirectory)) return *e;
    return backend_.SyncDirectory(path);
  }
  int ListDirectory(const std::string& path, std::vector<std::string>& names) override {
    if (auto e = Injected(FsCall::kListDirectory)) return *e;
    return backend_.ListDirectory(path, names);
  }
  int ProcessId() override { return backend_.ProcessId(); }
  int ProcessExists(int pid) override { return backend_.ProcessExists(pid); }
  int64_t NowSeconds() override { return backend_.NowSeconds(); }
  uint64_t RandomNumber() override {
    if (const std::optional<uint64_t> queued = QueuedRandom()) return *queued;
    return backend_.RandomNumber();
  }

 private:
  Backend backend_;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_TEST_FILE_SYSTEM_H_
