// The file layer: the probe, reading whole, atomic replace and the record file.
#include "files/file_layer.h"

#include <fcntl.h>

#include <cerrno>
#include <utility>

#include "core/end_requested.h"
#include "core/sections.h"
#include "files/game_file_names.h"
#include "files/open_file_read.h"
#include "files/system_error_value.h"
#include "files/temporary_file.h"

namespace kubo {
namespace {

// Reading looks at the end signals after each stretch of this many bytes.
constexpr std::size_t kSignalCheckBytes = 1u << 16;

// Opens never block, never make a terminal the controlling one, and are not inherited.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The first failure of `name` that no system call reports: an empty name, or one the
// system cannot even be given.
void CheckName(std::string_view name) {
  if (name.empty()) throw GameError(ErrorValue::kBadFileNameOrNumber, "empty file name");
  if (name.find('\0') != std::string_view::npos) {
    throw GameError(ErrorValue::kBadFileNameOrNumber, name, "the name holds a byte 0");
  }
}

}  // namespace

bool FileLayer::ProbeFile(std::string_view name) {
  // The probe's opening and its end record numbers of their own, whichever step probes.
  const bool present = InSection(section::kProbeOpen, [&] {
    try {
      LoadInput(name);
      return true;
    } catch (const GameError& error) {
      if (error.value() == ErrorValue::kFileNotFound ||
          error.value() == ErrorValue::kBadFileNameOrNumber) {
        return false;
      }
      throw;
    }
  });
  InSection(section::kProbeEnd, [&] { CloseAll(); });
  return present;
}

TextReader& FileLayer::OpenForInput(std::string_view name) {
  // An opening records the section of the screens (999), in start-up (0) and in the
  // game's steps (20) too.
  InSection(section::kScreens, [&] { LoadInput(name); });
  return input_;
}

void FileLayer::RequireClosed(std::string_view name) const {
  // The game's own steps never open a file while another is open.
  if (mode_ != Mode::kClosed) {
    throw GameError(ErrorValue::kFileAlreadyOpen, name, "another file is open");
  }
}

void FileLayer::RequireMode(Mode mode) const {
  if (mode_ != mode) throw GameError(ErrorValue::kBadFileNameOrNumber, "no such file open");
}

int FileLayer::OpenRegular(std::string_view name, int access, FileStatus& status) {
  // A file written, and every file of a name the game rewrites, is opened only as
  // itself: a link planted there could lend the game another user's file to read,
  // copy or take the mode of.
  const bool no_link = access != O_RDONLY || IsSharedFileName(name);
  const int fd =
      file_system_->Open(PathOf(name), access | kOpenFlags | (no_link ? O_NOFOLLOW : 0), 0);
  if (fd == -ELOOP && no_link) throw LinkNotFollowed(name);
  // A FIFO without a writer, a socket or a device without its driver.
  if (fd == -ENXIO) throw NotRegularFile(name);
  if (fd < 0) return fd;
  int failed = file_system_->Stat(fd, status);
  if (failed == 0 && !status.regular) {
    file_system_->Close(fd);
    throw NotRegularFile(name);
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
  GiveWayToEndSignal();
  FileStatus status;
  const int fd = OpenRegular(name, access, status);
  if (fd == -ENOENT && missing_is_empty) return std::nullopt;
  if (fd < 0) throw SystemFailure(-fd, name);
  return ReadOpenFile(*file_system_, fd, status.size, name, signals_);
}

void FileLayer::LoadInput(std::string_view name) {
  RequireClosed(name);
  input_ = TextReader(*ReadWhole(name, O_RDONLY, false), std::string(name));
  input_.Watch(&signal_watch_, kSignalCheckBytes);
  name_ = std::string(name);
  mode_ = Mode::kInput;
}

std::string FileLayer::ReadWholeFile(std::string_view name) {
  // Like an opening it records 999, also where it reads the key in start-up (0) and a
  // finished game's table (20).
  return InSection(section::kScreens, [&] {
    RequireClosed(name);
    return *ReadWhole(name, O_RDONLY, false);
  });
}

void FileLayer::GiveWayToEndSignal() {
  if (const int signal_number = signals_.SignalToGiveWayTo(); signal_number != 0) {
    Abandon();
    throw EndRequested::ForSignal(signal_number);
  }
}

void FileLayer::ReplaceFile(std::string_view name, std::string_view bytes) {
  // The opening records 999 as every opening does, also at the end of a game (20).
  Replace(name, bytes, section::kScreens);
}

void FileLayer::RequireLockStillHeld() {
  if (locker_.StillHeld()) return;
  Abandon();
  if (changes_start_over_ > 0) throw LockLost{};
  throw GameError(ErrorValue::kPathFileAccessError, kLockFileName,
                  "removed or replaced while held");
}

bool FileLayer::OpenToReplace(std::string_view name, FileStatus& old) {
  CheckName(name);
  // The new content takes the old file's place by a rename, which a write-protected
  // file would not stop: so an existing file must open for writing first (without
  // being changed), and a protected one fails as writing it always did.
  const int existing = OpenRegular(name, O_WRONLY, old);
  if (existing >= 0) {
    file_system_->Close(existing);
    return true;
  }
  if (existing != -ENOENT) throw SystemFailure(-existing, name);
  return false;
}

void FileLayer::RequireWritable(std::string_view name) {
  InSection(section::kScreens, [&] {
    RequireClosed(name);
    FileStatus old;
    OpenToReplace(name, old);
  });
}

void FileLayer::Replace(std::string_view name, std::string_view bytes,
                        std::optional<int32_t> open_section) {
  const std::string target = PathOf(name);
  TemporaryFile temporary(*file_system_, name);
  FileStatus old;
  bool existing = false;
  const auto open = [&] {
    RequireClosed(name);
    existing = OpenToReplace(name, old);
    // A rewrite starts private and takes the old file's mode below; a new file takes
    // the mode the umask leaves, as any new file of the directory.
    temporary.Create(target, existing ? 0600 : 0666);
  };
  if (open_section) {
    InSection(*open_section, open);
  } else {
    open();
  }
  temporary.Write(bytes);
  // Only ever the mode and group of the regular file at the name itself.
  if (existing) temporary.KeepModeAndGroup(old);
  temporary.Seal();
  // The check comes after the sync, the slow part, as close to the rename as it can.
  RequireLockStillHeld();
  temporary.MoveInto(target);
  locker_.NoteAdded(name);
}

void FileLayer::CloseAll() {
  const Mode mode = mode_;
  mode_ = Mode::kClosed;
  input_ = TextReader();
  if (mode != Mode::kRecords) return;
  const std::string records = std::move(records_);
  records_.clear();
  // Written whole through a temporary file like every other file, so that a failure
  // leaves the records as they were; the opening reports its caller's section.
  if (records_changed_) Replace(name_, records, std::nullopt);
}

void FileLayer::Abandon() noexcept {
  // Nothing here can fail: this runs on the way out of a failure.
  input_ = TextReader();
  records_.clear();
  mode_ = Mode::kClosed;
}

void FileLayer::DeleteFile(std::string_view name) {
  if (!DeleteIfPresent(name)) throw SystemFailure(ENOENT, name);
}

bool FileLayer::DeleteIfPresent(std::string_view name) {
  CheckName(name);
  RequireLockStillHeld();
  const int removed = file_system_->Unlink(PathOf(name));
  if (removed == -ENOENT) return false;
  if (removed < 0) throw SystemFailure(-removed, name);
  locker_.NoteRemoved(name);
  return true;
}

bool FileLayer::RenameFile(std::string_view from, std::string_view to) {
  return Rename(from, to, false);
}

bool FileLayer::RenameToFreeName(std::string_view from, std::string_view to) {
  return Rename(from, to, true);
}

bool FileLayer::Rename(std::string_view from, std::string_view to, bool no_replace) {
  CheckName(from);
  CheckName(to);
  RequireClosed(from);
  RequireLockStillHeld();
  const std::string target = PathOf(to);
  const int renamed = no_replace ? file_system_->RenameNoReplace(PathOf(from), target)
                                 : file_system_->Rename(PathOf(from), target);
  if (renamed == -ENOENT && !no_replace) return false;
  if (renamed == -EEXIST && no_replace) return false;
  if (renamed < 0) throw SystemFailure(-renamed, from);
  locker_.NoteRemoved(from);
  locker_.NoteAdded(to);
  SyncDirectoryOf(*file_system_, target, to);
  return true;
}

DirectoryLock FileLayer::LockDirectory(std::optional<int64_t> since_ms) {
  return locker_.Take(*file_system_, *clock_, signals_, lock_wait_observer_, since_ms);
}

void FileLayer::OpenRecordFile(std::string_view name) {
  RequireClosed(name);
  // Opened for writing as well, so that a file the game could not write back stops
  // it here and not after the other files of a game's end were rewritten.
  std::optional<std::string> records = ReadWhole(name, O_RDWR, true);
  // A missing file is created, empty, when it is closed.
  records_changed_ = !records;
  records_ = records.value_or("");
  name_ = std::string(name);
  mode_ = Mode::kRecords;
}

std::string_view FileLayer::RecordAt(int64_t number, std::size_t size) const {
  RequireMode(Mode::kRecords);
  if (number < 1) return {};
  const auto offset = static_cast<uint64_t>(number - 1) * size;
  if (offset >= records_.size()) return {};
  return std::string_view(records_).substr(static_cast<std::size_t>(offset), size);
}

int64_t FileLayer::RecordFileLength() const {
  RequireMode(Mode::kRecords);
  return static_cast<int64_t>(records_.size());
}

void FileLayer::WriteRecord(int64_t number, std::string_view record) {
  RequireMode(Mode::kRecords);
  const int64_t size = static_cast<int64_t>(record.size());
  if (number < 1 || size == 0 || number > static_cast<int64_t>(kMaxFileBytes) / size) {
    throw GameError(ErrorValue::kBadRecordNumber, name_,
                    "record " + std::to_string(number) + " cannot be written");
  }
  const std::size_t offset = static_cast<std::size_t>((number - 1) * size);
  // A record past the end leaves the bytes between as zeros, as a file system does.
  if (records_.size() < offset + record.size()) records_.resize(offset + record.size(), '\0');
  records_.replace(offset, record.size(), record);
  records_changed_ = true;
}

}  // namespace kubo
