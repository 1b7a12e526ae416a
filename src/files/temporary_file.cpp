// Naming, writing and putting in place the temporary file of a rewrite.
#include "files/temporary_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "core/game_error.h"
#include "files/system_error_value.h"

namespace kubo {
namespace {

// Between the file's name and the process id.
constexpr std::string_view kTemporaryMark = ".kubo-";
constexpr std::size_t kRandomDigits = 16;
// A process id has at most this many digits.
constexpr std::size_t kMaxProcessIdDigits = 10;

// Names tried before a temporary file is given up: each clash is a file someone else
// put at a name of this run's own, so more than a few mean something is wrong.
constexpr int kAttempts = 16;

// Bytes go out in writes of at most this size; a file of the game is one write.
constexpr std::size_t kWriteChunk = 1u << 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLowerHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// Failures of the calls that carry a rewrite's mode and group that only mean the
// system does not allow it.
bool NotSupported(int errno_value) {
  return errno_value == EPERM || errno_value == EINVAL || errno_value == EOPNOTSUPP ||
         errno_value == ENOTSUP || errno_value == EROFS;
}

// Failures of a directory's sync that only mean it cannot be synced: the file system
// does not do it, or the directory may be written but not opened (mode 0333).
bool CannotSyncDirectory(int errno_value) {
  return NotSupported(errno_value) || errno_value == EACCES;
}

// The directory part of a path ("." for a bare name).
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string TemporaryName(std::string_view path, int process_id, uint64_t number) {
  char random[kRandomDigits + 1];
  std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(number));
  return std::string(path) + std::string(kTemporaryMark) + std::to_string(process_id) + "-" +
         random;
}

bool IsTemporaryName(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > kMaxProcessIdDigits) return false;
  if (!std::all_of(rest.begin(), rest.begin() + dash, IsDigit)) return false;
  rest.remove_prefix(dash + 1);
  return rest.size() == kRandomDigits && std::all_of(rest.begin(), rest.end(), IsLowerHexDigit);
}

std::optional<int> TemporaryNameProcess(std::string_view name) {
  if (!IsTemporaryName(name)) return std::nullopt;
  std::string_view rest = name.substr(name.rfind(kTemporaryMark) + kTemporaryMark.size());
  rest = rest.substr(0, rest.find('-'));
  int64_t process = 0;
  for (char c : rest) process = process * 10 + (c - '0');
  if (process > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(process);
}

TemporaryFile::~TemporaryFile() {
  // Failures here cannot be reported: this runs on the way out of one.
  if (fd_ >= 0) file_system_.Close(fd_);
  if (!path_.empty()) file_system_.Unlink(path_);
}

void TemporaryFile::Create(const std::string& target, int mode) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string path =
        TemporaryName(target, file_system_.ProcessId(), file_system_.RandomNumber());
    // Always a new file: whatever stands at the name (a planted link, a FIFO, another
    // game's file) is left alone and another name is drawn.
    const int fd = file_system_.Open(
        path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
    if (fd == -EEXIST) continue;
    // Creating a file fails as missing only when its directory is missing.
    if (fd == -ENOENT) {
      throw GameError(ErrorValue::kPathNotFound, name_, "its directory is missing");
    }
    if (fd < 0) throw SystemFailure(-fd, name_);
    fd_ = fd;
    path_ = path;
    return;
  }
  throw GameError(ErrorValue::kPathFileAccessError, name_, "no free temporary name");
}

void TemporaryFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const int64_t written =
        file_system_.Write(fd_, bytes.data(), std::min(bytes.size(), kWriteChunk));
    if (written == -EINTR) continue;
    if (written < 0) throw SystemFailure(static_cast<int>(-written), name_);
    // A write that takes nothing and reports nothing can only mean a full disk.
    if (written == 0) throw SystemFailure(ENOSPC, name_);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TemporaryFile::KeepModeAndGroup(const FileStatus& old) {
  // The group first: a change of group may clear the setgid bit.
  if (const int changed = file_system_.ChangeGroup(fd_, old.group);
      changed < 0 && !NotSupported(-changed)) {
    throw SystemFailure(-changed, name_);
  }
  if (const int changed = file_system_.ChangeMode(fd_, old.mode);
      changed < 0 && !NotSupported(-changed)) {
    throw SystemFailure(-changed, name_);
  }
}

void TemporaryFile::Seal() {
  // The new content must be on the disk before it takes the old one's place.
  if (const int synced = file_system_.Sync(fd_); synced < 0) throw SystemFailure(-synced, name_);
  const int closed = file_system_.Close(fd_);
  fd_ = -1;
  if (closed < 0) throw SystemFailure(-closed, name_);
}

void TemporaryFile::MoveInto(const std::string& target) {
  if (const int renamed = file_system_.Rename(path_, target); renamed < 0) {
    throw SystemFailure(-renamed, name_);
  }
  path_.clear();
  // The file is in place; the directory's sync makes the rename last.
  SyncDirectoryOf(file_system_, target, name_);
}

void SyncDirectoryOf(FileSystem& file_system, const std::string& path, std::string_view name) {
  if (const int synced = file_system.SyncDirectory(DirectoryOf(path));
      synced < 0 && !CannotSyncDirectory(-synced)) {
    throw SystemFailure(-synced, name);
  }
}

}  // namespace kubo
