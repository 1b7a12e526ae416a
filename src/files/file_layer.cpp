// The file layer: probe, text items and lines, records, atomic output, the lock.
#include "files/file_layer.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/end_requested.h"
#include "core/number_text.h"
#include "core/sections.h"
#include "files/game_file_names.h"
#include "files/system_error_value.h"

namespace kubo {
namespace {

// Opening a file while another is open; the game's own steps never do it.
constexpr int16_t kFileAlreadyOpen = 55;

constexpr std::string_view kLineEnd = "\r\n";

// A file larger than this is not one of the game's; reading it whole would only
// exhaust memory.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Output goes out in writes of about this size; a file of the game is one write.
constexpr std::size_t kWriteChunk = 1u << 20;
// The smallest read, and the room kept beyond a file's size for the read that finds
// its end: small, since every game file is small and reading one must not leave the
// heap larger than the program needs.
constexpr std::size_t kMinRead = 1u << 12;
// Reading looks at the end signals after each stretch of this many bytes.
constexpr std::size_t kSignalCheckBytes = 1u << 16;

// Between the file's name and the process id of a temporary file's name.
constexpr std::string_view kTemporaryMark = ".kubo-";
constexpr std::size_t kRandomDigits = 16;
// Names tried before a temporary file is given up: each clash is a file someone else
// put at a name of this run's own, so more than a few mean something is wrong.
constexpr int kTemporaryAttempts = 16;

// Opens never block, never make a terminal the controlling one, and are not inherited.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The first failure of `name` that no system call reports: an empty name, or one the
// system cannot even be given.
void CheckName(std::string_view name) {
  if (name.empty()) throw GameError(error_value::kBadFileNameOrNumber, "empty file name");
  if (name.find('\0') != std::string_view::npos) {
    throw GameError(error_value::kBadFileNameOrNumber, name, "the name holds a byte 0");
  }
}

// A name under which something other than a regular file stands.
GameError NotRegular(std::string_view name) {
  return GameError(error_value::kPathFileAccessError, name, "not a regular file");
}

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

bool IsLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

FileLayer::~FileLayer() {
  Abandon();
  if (lock_fd_ >= 0) file_system_->Close(lock_fd_);
}

std::string FileLayer::PathOf(std::string_view name) const {
  if (name.starts_with('/') || directory_.empty()) return std::string(name);
  return directory_ + "/" + std::string(name);
}

bool FileLayer::IsTemporaryName(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10) return false;
  if (!std::all_of(rest.begin(), rest.begin() + dash,
                   [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  rest.remove_prefix(dash + 1);
  return rest.size() == kRandomDigits && std::all_of(rest.begin(), rest.end(), IsLowerHexDigit);
}

bool FileLayer::ProbeFile(std::string_view name) {
  InSection(section::kProbeStart, [&] { handling_ = FailureHandling::kProbe; });
  const bool present = InSection(section::kProbeOpen, [&] {
    try {
      LoadInput(name);
      return true;
    } catch (const GameError& error) {
      if (error.value() == error_value::kFileNotFound ||
          error.value() == error_value::kBadFileNameOrNumber) {
        return false;
      }
      throw;
    }
  });
  InSection(section::kProbeEnd, [&] {
    CloseAll();
    handling_ = FailureHandling::kErrorScreen;
  });
  return present;
}

void FileLayer::OpenForInput(std::string_view name) {
  InSection(section::kOpenForInput, [&] { LoadInput(name); });
}

void FileLayer::RequireClosed(std::string_view name) const {
  if (mode_ != Mode::kClosed) {
    throw GameError(kFileAlreadyOpen, name, "another file is open");
  }
}

int FileLayer::OpenRegular(std::string_view name, int access, FileStatus& status) {
  const int fd = file_system_->Open(PathOf(name), access | kOpenFlags, 0);
  // A FIFO without a writer, a socket or a device without its driver.
  if (fd == -ENXIO) throw NotRegular(name);
  if (fd < 0) return fd;
  int failed = file_system_->Stat(fd, status);
  if (failed == 0 && !status.regular) {
    file_system_->Close(fd);
    throw NotRegular(name);
  }
  if (failed == 0) failed = file_system_->ClearNonBlocking(fd);
  if (failed < 0) {
    file_system_->Close(fd);
    throw SystemFailure(-failed, name);
  }
  return fd;
}

std::optional<std::string> FileLayer::ReadWhole(std::string_view name, int access,
                                                bool missing_is_empty) {
  CheckName(name);
  if (GivesWayToEndSignals()) CheckEndSignal();
  FileStatus status;
  const int fd = OpenRegular(name, access, status);
  if (fd == -ENOENT && missing_is_empty) return std::nullopt;
  if (fd < 0) throw SystemFailure(-fd, name);
  std::string data;
  const auto fail = [&](GameError error) {
    file_system_->Close(fd);
    return error;
  };
  if (status.size > static_cast<int64_t>(kMaxFileBytes)) {
    throw fail(GameError(error_value::kOutOfMemory, name, "the file is too large"));
  }
  // One read more than the size tells the end; a file growing meanwhile is read on.
  // Room for the last read too, so that the whole file is never copied to grow.
  data.reserve(static_cast<std::size_t>(status.size) + kMinRead);
  std::size_t want = static_cast<std::size_t>(status.size) + 1;
  for (;;) {
    const std::size_t start = data.size();
    const std::size_t chunk = std::clamp(want, kMinRead, kWriteChunk);
    data.resize(start + chunk);
    const int64_t got = file_system_->Read(fd, data.data() + start, chunk);
    data.resize(start + static_cast<std::size_t>(std::max<int64_t>(got, 0)));
    if (got == -EINTR) continue;
    if (got < 0) throw fail(SystemFailure(static_cast<int>(-got), name));
    if (data.size() > kMaxFileBytes) {
      throw fail(GameError(error_value::kOutOfMemory, name, "the file is too large"));
    }
    if (got == 0) break;
    want = want > static_cast<std::size_t>(got) ? want - static_cast<std::size_t>(got) : 1;
    if (const int signal_number = GivesWayToEndSignals() ? waiting_->PendingEndSignal() : 0;
        signal_number != 0) {
      file_system_->Close(fd);
      throw EndRequested::ForSignal(signal_number);
    }
  }
  // Everything is read already; a failure to close a file only read loses nothing.
  file_system_->Close(fd);
  return data;
}

void FileLayer::LoadInput(std::string_view name) {
  RequireClosed(name);
  input_ = TextReader(*ReadWhole(name, O_RDONLY, false), std::string(name));
  input_.Watch(&signal_watch_, kSignalCheckBytes);
  name_ = std::string(name);
  mode_ = Mode::kInput;
}

std::string FileLayer::ReadWholeFile(std::string_view name) {
  return InSection(section::kReadWholeFile, [&] {
    RequireClosed(name);
    return *ReadWhole(name, O_RDONLY, false);
  });
}

void FileLayer::CheckEndSignal() {
  if (!GivesWayToEndSignals()) return;
  if (const int signal_number = waiting_->PendingEndSignal(); signal_number != 0) {
    Abandon();
    throw EndRequested::ForSignal(signal_number);
  }
}

void FileLayer::OpenForOutput(std::string_view name) {
  InSection(section::kOpenForOutput, [&] { BeginOutput(name); });
}

int FileLayer::CreateTemporary(int mode) {
  const std::string prefix =
      target_ + std::string(kTemporaryMark) + std::to_string(file_system_->ProcessId()) + "-";
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    char random[kRandomDigits + 1];
    std::snprintf(random, sizeof random, "%016llx",
                  static_cast<unsigned long long>(file_system_->RandomNumber()));
    temporary_ = prefix + random;
    // Always a new file: whatever stands at the name (a planted link, a FIFO, another
    // game's file) is left alone and another name is drawn.
    const int fd = file_system_->Open(
        temporary_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
    if (fd == -EEXIST) continue;
    // Creating a file fails as missing only when its directory is missing.
    if (fd == -ENOENT)
      throw GameError(error_value::kPathNotFound, name_, "its directory is missing");
    if (fd < 0) throw SystemFailure(-fd, name_);
    return fd;
  }
  throw GameError(error_value::kPathFileAccessError, name_, "no free temporary name");
}

void FileLayer::KeepModeAndGroup(const FileStatus& old) {
  // The group first: a change of group may clear the setgid bit.
  if (const int changed = file_system_->ChangeGroup(fd_, old.group);
      changed < 0 && !NotSupported(-changed)) {
    throw FailOutput(-changed);
  }
  if (const int changed = file_system_->ChangeMode(fd_, old.mode);
      changed < 0 && !NotSupported(-changed)) {
    throw FailOutput(-changed);
  }
}

void FileLayer::BeginOutput(std::string_view name) {
  RequireClosed(name);
  CheckName(name);
  name_ = std::string(name);
  target_ = PathOf(name);
  // The new content takes the old file's place by a rename, which a write-protected
  // file would not stop: so an existing file must open for writing first (without
  // being changed), and a protected one fails as writing it always did.
  FileStatus old;
  const int existing = OpenRegular(name, O_WRONLY, old);
  if (existing >= 0) {
    file_system_->Close(existing);
  } else if (existing != -ENOENT) {
    throw SystemFailure(-existing, name);
  }
  // A rewrite starts private and takes the old file's mode below; a new file takes
  // the mode the umask leaves, as any new file of the directory.
  fd_ = CreateTemporary(existing >= 0 ? 0600 : 0666);
  mode_ = Mode::kOutput;
  buffer_.clear();
  replaced_ = existing >= 0 ? std::optional<FileStatus>(old) : std::nullopt;
}

void FileLayer::Flush() {
  const std::string bytes = std::move(buffer_);
  buffer_.clear();
  WriteOut(bytes);
}

void FileLayer::FinishOutput() {
  Flush();
  if (replaced_) KeepModeAndGroup(*replaced_);
  // The new content must be on the disk before it takes the old one's place.
  if (const int synced = file_system_->Sync(fd_); synced < 0) throw FailOutput(-synced);
  const int closed = file_system_->Close(fd_);
  fd_ = -1;
  if (closed < 0) throw FailOutput(-closed);
  if (const int renamed = file_system_->Rename(temporary_, target_); renamed < 0) {
    throw FailOutput(-renamed);
  }
  mode_ = Mode::kClosed;
  // The file is in place; the directory's sync makes the rename last.
  if (const int synced = file_system_->SyncDirectory(DirectoryOf(target_));
      synced < 0 && !CannotSyncDirectory(-synced)) {
    throw SystemFailure(-synced, name_);
  }
}

void FileLayer::RequireMode(Mode mode) const {
  if (mode_ != mode) throw GameError(error_value::kBadFileNameOrNumber, "no such file open");
}

GameError FileLayer::FailOutput(int errno_value) {
  GameError error = SystemFailure(errno_value, name_);
  Abandon();
  return error;
}

void FileLayer::WriteAll(std::string_view bytes) {
  RequireMode(Mode::kOutput);
  if (buffer_.size() + bytes.size() <= kWriteChunk) {
    buffer_.append(bytes);
    return;
  }
  Flush();
  if (bytes.size() >= kWriteChunk) {
    WriteOut(bytes);
  } else {
    buffer_.append(bytes);
  }
}

void FileLayer::WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const int64_t written = file_system_->Write(fd_, bytes.data(), bytes.size());
    if (written == -EINTR) continue;
    if (written < 0) throw FailOutput(static_cast<int>(-written));
    // A write that takes nothing and reports nothing can only mean a full disk.
    if (written == 0) throw FailOutput(ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void FileLayer::WriteTextItem(std::string_view text) { WriteAll(text); }

void FileLayer::WriteNumberItem(int16_t value) { WriteAll(NumberText(value) + " "); }

void FileLayer::WriteNumberItem(double value) { WriteAll(NumberText(value) + " "); }

void FileLayer::EndLine() { WriteAll(kLineEnd); }

std::string FileLayer::ReadTextItem() {
  RequireMode(Mode::kInput);
  return input_.ReadTextItem();
}

double FileLayer::ReadNumberItem() {
  RequireMode(Mode::kInput);
  return input_.ReadNumberItem();
}

std::string FileLayer::ReadLine() {
  RequireMode(Mode::kInput);
  return input_.ReadLine();
}

bool FileLayer::EndOfFile() const {
  RequireMode(Mode::kInput);
  return input_.EndOfFile();
}

TextReader& FileLayer::Input() {
  RequireMode(Mode::kInput);
  return input_;
}

void FileLayer::CloseAll() {
  switch (mode_) {
    case Mode::kClosed:
      return;
    case Mode::kInput:
      input_ = TextReader();
      mode_ = Mode::kClosed;
      return;
    case Mode::kOutput:
      FinishOutput();
      return;
    case Mode::kRecords: {
      mode_ = Mode::kClosed;
      if (!records_changed_) {
        data_.clear();
        return;
      }
      // Written whole through a temporary file like every other file, so that a
      // failure leaves the records as they were.
      const std::string records = std::move(data_);
      data_.clear();
      BeginOutput(std::string(name_));
      WriteAll(records);
      FinishOutput();
      return;
    }
  }
}

void FileLayer::Abandon() noexcept {
  // Failures here cannot be reported any more: this runs on the way out of one.
  if (fd_ >= 0) file_system_->Close(fd_);
  if (mode_ == Mode::kOutput) file_system_->Unlink(temporary_);
  fd_ = -1;
  data_.clear();
  input_ = TextReader();
  buffer_.clear();
  mode_ = Mode::kClosed;
}

void FileLayer::DeleteFile(std::string_view name) {
  CheckName(name);
  if (const int removed = file_system_->Unlink(PathOf(name)); removed < 0) {
    throw SystemFailure(-removed, name);
  }
}

void FileLayer::OpenRecordFile(std::string_view name) {
  RequireClosed(name);
  // Opened for writing as well, so that a file the game could not write back stops
  // it here and not after the other files of a game's end were rewritten.
  std::optional<std::string> records = ReadWhole(name, O_RDWR, true);
  // A missing file is created, empty, when it is closed.
  records_changed_ = !records;
  data_ = records.value_or("");
  name_ = std::string(name);
  mode_ = Mode::kRecords;
}

int64_t FileLayer::RecordFileLength() {
  RequireMode(Mode::kRecords);
  return static_cast<int64_t>(data_.size());
}

void FileLayer::WriteRecord(int64_t number, std::string_view record) {
  RequireMode(Mode::kRecords);
  const int64_t size = static_cast<int64_t>(record.size());
  if (number < 1 || size == 0 || number > static_cast<int64_t>(kMaxFileBytes) / size) {
    throw GameError(error_value::kBadRecordNumber, name_,
                    "record " + std::to_string(number) + " cannot be written");
  }
  const std::size_t offset = static_cast<std::size_t>((number - 1) * size);
  // A record past the end leaves the bytes between as zeros, as a file system does.
  if (data_.size() < offset + record.size()) data_.resize(offset + record.size(), '\0');
  data_.replace(offset, record.size(), record);
  records_changed_ = true;
}

DirectoryLock::~DirectoryLock() {
  if (layer_ != nullptr) layer_->ReleaseLock();
}

EndSignalsDeferred::~EndSignalsDeferred() {
  if (layer_ != nullptr) --layer_->defer_depth_;
}

EndSignalsDeferred FileLayer::DeferEndSignals() {
  ++defer_depth_;
  return EndSignalsDeferred(this);
}

int FileLayer::OpenLockFile() {
  const std::string name(kLockFileName);
  // Read-only is enough for flock, and the file holds nothing to write.
  const int fd =
      file_system_->Open(PathOf(name), O_RDONLY | O_CREAT | O_NOFOLLOW | kOpenFlags, 0666);
  if (fd == -ELOOP) {
    throw GameError(error_value::kPathFileAccessError, name, "a link, not a regular file");
  }
  if (fd == -ENXIO || fd == -EISDIR) throw NotRegular(name);
  if (fd == -ENOENT) throw GameError(error_value::kPathNotFound, name, "its directory is missing");
  if (fd < 0) throw SystemFailure(-fd, name);
  FileStatus status;
  if (const int stated = file_system_->Stat(fd, status); stated < 0) {
    file_system_->Close(fd);
    throw SystemFailure(-stated, name);
  }
  if (!status.regular) {
    file_system_->Close(fd);
    throw NotRegular(name);
  }
  return fd;
}

DirectoryLock FileLayer::LockDirectory() {
  if (lock_depth_ > 0) {
    ++lock_depth_;
    return DirectoryLock(this);
  }
  const std::string name(kLockFileName);
  const int fd = OpenLockFile();
  const int64_t start = waiting_->NowMs();
  for (;;) {
    const int locked = file_system_->LockExclusive(fd);
    if (locked == 0) break;
    if (locked == -EINTR) continue;
    if (locked != -EWOULDBLOCK) {
      file_system_->Close(fd);
      throw SystemFailure(-locked, name);
    }
    if (defer_depth_ == 0) {
      if (const int signal_number = waiting_->PendingEndSignal(); signal_number != 0) {
        file_system_->Close(fd);
        throw EndRequested::ForSignal(signal_number);
      }
    }
    const int64_t waited = waiting_->NowMs() - start;
    if (waited >= kLockWaitMs) {
      file_system_->Close(fd);
      throw GameError(error_value::kPathFileAccessError, name, "held by another game");
    }
    waiting_->SleepMs(std::min(kLockPollMs, kLockWaitMs - waited));
  }
  lock_fd_ = fd;
  lock_depth_ = 1;
  CleanUpUnderLock();
  return DirectoryLock(this);
}

void FileLayer::CleanUpUnderLock() noexcept {
  // Temporary files left by runs that were killed, whoever ran them: only this run's
  // own output that is open now is kept. A directory that cannot be listed has
  // nothing to remove; a file that cannot be removed stays.
  std::vector<std::string> names;
  if (file_system_->ListDirectory(directory_.empty() ? "." : directory_, names) == 0) {
    for (const std::string& name : names) {
      if (!IsTemporaryName(name)) continue;
      const std::string path = PathOf(name);
      if (mode_ == Mode::kOutput && path == temporary_) continue;
      file_system_->Unlink(path);
    }
  }
  std::erase_if(pending_deletes_, [&](const std::string& name) {
    const int removed = file_system_->Unlink(PathOf(name));
    return removed == 0 || removed == -ENOENT;
  });
}

void FileLayer::ReleaseLock() noexcept {
  if (--lock_depth_ > 0) return;
  // Closing the lock file gives the lock back.
  if (lock_fd_ >= 0) file_system_->Close(lock_fd_);
  lock_fd_ = -1;
}

void FileLayer::RetryDeleteUnderLock(std::string name) {
  if (std::find(pending_deletes_.begin(), pending_deletes_.end(), name) == pending_deletes_.end()) {
    pending_deletes_.push_back(std::move(name));
  }
}

}  // namespace kubo
