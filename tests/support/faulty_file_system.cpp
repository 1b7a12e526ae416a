// The fault-injecting file system of the tests.
#include "support/faulty_file_system.h"

namespace kubo::testing {

const char* FsCallName(FsCall call) {
  switch (call) {
    case FsCall::kOpen:
      return "open";
    case FsCall::kRead:
      return "read";
    case FsCall::kWrite:
      return "write";
    case FsCall::kSync:
      return "fsync";
    case FsCall::kClose:
      return "close";
    case FsCall::kRename:
      return "rename";
    case FsCall::kUnlink:
      return "unlink";
    case FsCall::kStat:
      return "fstat";
    case FsCall::kClearNonBlocking:
      return "fcntl";
    case FsCall::kChangeMode:
      return "fchmod";
    case FsCall::kChangeGroup:
      return "fchown";
    case FsCall::kLockExclusive:
      return "flock";
    case FsCall::kSyncDirectory:
      return "fsync_directory";
    case FsCall::kListDirectory:
      return "readdir";
  }
  // The switch has no default, so a compiler that checks enum switches can point out a new FsCall
  // without a name. This line serves values that match no case.
  return "other";
}

// Each kind of call holds one pending fault, so a second Fail for the same kind replaces the
// first. With a skip of 2 on kWrite, two writes pass through, the third fails, and the fourth
// passes again.
void FaultyFileSystem::Fail(FsCall call, int errno_value, int skip) {
  faults_[static_cast<int>(call)] = Fault{errno_value, skip};
}

// Gives the negative errno to return in place of the real result, or nothing when the call should
// go ahead. The call is counted first, so skipped and failed calls are included in the count.
std::optional<int> FaultyFileSystem::Injected(FsCall call) {
  const int index = static_cast<int>(call);
  ++counts_[index];
  // Must be a reference: the countdown of skip and the reset below have to change the stored
  // fault, not a copy.
  std::optional<Fault>& fault = faults_[index];
  if (!fault) return std::nullopt;
  if (fault->skip > 0) {
    --fault->skip;
    return std::nullopt;
  }
  // Copied out before the reset, which destroys the Fault that holds it. The reset makes the fault
  // fire once.
  const int errno_value = fault->errno_value;
  fault.reset();
  return -errno_value;
}

int FaultyFileSystem::Open(const std::string& path, int flags, int mode) {
  // An injected failure returns before the real call, so nothing is opened or created on disk. The
  // other wrappers follow the same pattern, except Close.
  if (auto e = Injected(FsCall::kOpen)) return *e;
  return real_.Open(path, flags, mode);
}

int64_t FaultyFileSystem::Read(int fd, char* buffer, std::size_t size) {
  if (auto e = Injected(FsCall::kRead)) return *e;
  return real_.Read(fd, buffer, size);
}

int64_t FaultyFileSystem::Write(int fd, const char* data, std::size_t size) {
  // No bytes reach the file when the fault fires; a partial write is not simulated.
  if (auto e = Injected(FsCall::kWrite)) return *e;
  return real_.Write(fd, data, size);
}

int FaultyFileSystem::Sync(int fd) {
  if (auto e = Injected(FsCall::kSync)) return *e;
  return real_.Sync(fd);
}

// A failed close still releases the descriptor, as close(2) does on Linux.
int FaultyFileSystem::Close(int fd) {
  const auto e = Injected(FsCall::kClose);
  // Runs whether or not a fault fired, so an injected failure does not leak the descriptor. The
  // injected error then takes precedence over the real result.
  const int result = real_.Close(fd);
  return e ? *e : result;
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  // On an injected failure both paths stay as they were, so a test can look at the files a failed
  // replacement leaves behind.
  if (auto e = Injected(FsCall::kRename)) return *e;
  return real_.Rename(from, to);
}

int FaultyFileSystem::Unlink(const std::string& path) {
  if (auto e = Injected(FsCall::kUnlink)) return *e;
  return real_.Unlink(path);
}

int FaultyFileSystem::Stat(int fd, FileStatus& status) {
  // When the fault fires, status is left as the caller passed it.
  if (auto e = Injected(FsCall::kStat)) return *e;
  return real_.Stat(fd, status);
}

int FaultyFileSystem::ClearNonBlocking(int fd) {
  if (auto e = Injected(FsCall::kClearNonBlocking)) return *e;
  return real_.ClearNonBlocking(fd);
}

int FaultyFileSystem::ChangeMode(int fd, uint32_t mode) {
  if (auto e = Injected(FsCall::kChangeMode)) return *e;
  return real_.ChangeMode(fd, mode);
}

int FaultyFileSystem::ChangeGroup(int fd, uint32_t group) {
  if (auto e = Injected(FsCall::kChangeGroup)) return *e;
  return real_.ChangeGroup(fd, group);
}

int FaultyFileSystem::LockExclusive(int fd) {
  if (auto e = Injected(FsCall::kLockExclusive)) return *e;
  return real_.LockExclusive(fd);
}

int FaultyFileSystem::SyncDirectory(const std::string& path) {
  if (auto e = Injected(FsCall::kSyncDirectory)) return *e;
  return real_.SyncDirectory(path);
}

int FaultyFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  if (auto e = Injected(FsCall::kListDirectory)) return *e;
  return real_.ListDirectory(path, names);
}

// Hands out the queued numbers in order, then falls back to the real source once they run out. It
// does not go through Injected, so it is neither counted nor able to fail.
uint64_t FaultyFileSystem::RandomNumber() {
  if (random_numbers_.empty()) return real_.RandomNumber();
  const uint64_t number = random_numbers_.front();
  random_numbers_.pop_front();
  return number;
}

}  // namespace kubo::testing
