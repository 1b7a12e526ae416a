// The faults and counts of the tests' file systems.
#include "support/test_file_system.h"

#include <signal.h>
#include <unistd.h>

namespace kubo::testing {

// With no default case, compilers that warn about unhandled enumerators point at a call added
// without a name. Such a call also needs kFsCallCount raised, as its value indexes the fault and
// count arrays.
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
    case FsCall::kStatPath:
      return "lstat";
  }
  return "other";
}

// Each kind of call holds one fault at a time, so a second Fail or KillAt replaces the first.
void CallFaults::Fail(FsCall call, int errno_value, int skip) {
  faults_[static_cast<int>(call)] = Fault{errno_value, skip};
}

void CallFaults::KillAt(FsCall call, int skip) { faults_[static_cast<int>(call)] = Fault{0, skip}; }

std::optional<int> CallFaults::Injected(FsCall call) {
  const int index = static_cast<int>(call);
  // The count goes up before the fault is looked at, so failed calls are counted too.
  ++counts_[index];
  std::optional<Fault>& fault = faults_[index];
  if (!fault) return std::nullopt;
  // With a skip of 2 the first two calls pass and the third fails.
  if (fault->skip > 0) {
    --fault->skip;
    return std::nullopt;
  }
  const int errno_value = fault->errno_value;
  // A fault fires once, and later calls reach the backend again.
  fault.reset();
  if (errno_value == 0) ::kill(::getpid(), SIGKILL);
  return -errno_value;
}

std::optional<uint64_t> CallFaults::QueuedRandom() {
  if (random_numbers_.empty()) return std::nullopt;
  const uint64_t number = random_numbers_.front();
  random_numbers_.pop_front();
  return number;
}

}  // namespace kubo::testing
