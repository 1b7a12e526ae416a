// A file system for tests that passes every call to the real one except those it is
// told to fail: the n-th call of an operation fails with a chosen errno, so the
// failure paths (a full disk, a refused write, a device error) run even as root.
#ifndef KUBO_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
#define KUBO_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_

#include <array>
#include <optional>
#include <string>

#include "files/file_system.h"

namespace kubo::testing {

enum class FsCall { kOpen, kRead, kWrite, kSync, kClose, kRename, kUnlink };

class FaultyFileSystem : public FileSystem {
 public:
  // The call of `call` after `skip` successful ones fails with `errno_value`.
  void Fail(FsCall call, int errno_value, int skip = 0);
  // How many times `call` was made.
  int calls(FsCall call) const { return counts_[static_cast<int>(call)]; }

  int Open(const std::string& path, int flags, int mode) override;
  int64_t Read(int fd, char* buffer, std::size_t size) override;
  int64_t Write(int fd, const char* data, std::size_t size) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override;

 private:
  struct Fault {
    int errno_value = 0;
    int skip = 0;
  };
  static constexpr int kCalls = 7;

  // Counts the call; the negated errno when it is the one to fail.
  std::optional<int> Injected(FsCall call);

  PosixFileSystem real_;
  std::array<std::optional<Fault>, kCalls> faults_;
  std::array<int, kCalls> counts_{};
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
