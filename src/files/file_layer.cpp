// The file layer: probe, text items and lines, records, atomic output.
#include "files/file_layer.h"

#include <fcntl.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "console/number_text.h"
#include "files/system_error_value.h"

namespace kubo {
namespace {

constexpr int kProbeStartSection = 993;
constexpr int kProbeOpenSection = 994;
constexpr int kProbeEndSection = 995;
constexpr int kOpenSection = 999;

// Opening a file while another is open; the game's own steps never do it.
constexpr int16_t kFileAlreadyOpen = 55;

constexpr char kEndOfFileByte = 26;
constexpr std::string_view kLineEnd = "\r\n";

// A file larger than this is not one of the game's; reading it whole would only
// exhaust memory (a configuration path naming /dev/zero, say).
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Beside the file it replaces, so that the rename stays on one file system.
constexpr std::string_view kTemporarySuffix = ".kubo-new";

// The first failure of `name` that no system call reports: an empty name, or one the
// system cannot even be given.
void CheckName(std::string_view name) {
  if (name.empty()) throw GameError(error_value::kBadFileNameOrNumber, "empty file name");
  if (name.find('\0') != std::string_view::npos) {
    throw GameError(error_value::kBadFileNameOrNumber, "file name holds a byte 0");
  }
}

}  // namespace

std::string FileLayer::PathOf(std::string_view name) const {
  if (name.starts_with('/') || directory_.empty()) return std::string(name);
  return directory_ + "/" + std::string(name);
}

bool FileLayer::ProbeFile(std::string_view name, FailureHandling& handling) {
  InSection(kProbeStartSection, [&] { handling = FailureHandling::kProbe; });
  const bool present = InSection(kProbeOpenSection, [&] {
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
  InSection(kProbeEndSection, [&] {
    CloseAll();
    handling = FailureHandling::kErrorScreen;
  });
  return present;
}

void FileLayer::OpenForInput(std::string_view name) {
  InSection(kOpenSection, [&] { LoadInput(name); });
}

void FileLayer::RequireClosed(std::string_view name) const {
  if (mode_ != Mode::kClosed) {
    throw GameError(kFileAlreadyOpen, std::string(name) + ": another file is open");
  }
}

std::optional<std::string> FileLayer::ReadWhole(std::string_view name, bool missing_is_empty) {
  CheckName(name);
  const int fd = file_system_->Open(PathOf(name), O_RDONLY | O_CLOEXEC, 0);
  if (fd == -ENOENT && missing_is_empty) return std::nullopt;
  if (fd < 0) throw SystemFailure(-fd, name);
  std::string data;
  char buffer[1 << 16];
  for (;;) {
    const int64_t got = file_system_->Read(fd, buffer, sizeof buffer);
    if (got == -EINTR) continue;
    if (got < 0 || data.size() + got > kMaxFileBytes) {
      file_system_->Close(fd);
      if (got < 0) throw SystemFailure(static_cast<int>(-got), name);
      throw GameError(error_value::kOutOfMemory, std::string(name) + ": file too large");
    }
    if (got == 0) break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  // Everything is read already; a failure to close a file only read loses nothing.
  file_system_->Close(fd);
  return data;
}

void FileLayer::LoadInput(std::string_view name) {
  RequireClosed(name);
  data_ = *ReadWhole(name, false);
  position_ = 0;
  name_ = std::string(name);
  mode_ = Mode::kInput;
}

std::string FileLayer::ReadWholeFile(std::string_view name) {
  return InSection(kOpenSection, [&] {
    RequireClosed(name);
    return *ReadWhole(name, false);
  });
}

void FileLayer::OpenForOutput(std::string_view name) {
  InSection(kOpenSection, [&] { BeginOutput(name); });
}

void FileLayer::BeginOutput(std::string_view name) {
  RequireClosed(name);
  CheckName(name);
  target_ = PathOf(name);
  temporary_ = target_ + std::string(kTemporarySuffix);
  // The new content takes the old file's place by a rename, which a write-protected
  // file would not stop: so an existing file must open for writing first (without
  // being changed), and a protected one fails as writing it always did.
  if (const int existing = file_system_->Open(target_, O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0);
      existing >= 0) {
    file_system_->Close(existing);
  } else if (existing != -ENOENT) {
    throw SystemFailure(-existing, name);
  }
  // A temporary file left by a run that was killed is simply written over.
  const int fd = file_system_->Open(temporary_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    // Creating a file fails as missing only when its directory is missing.
    if (fd == -ENOENT) throw GameError(error_value::kPathNotFound, std::string(name));
    throw SystemFailure(-fd, name);
  }
  fd_ = fd;
  name_ = std::string(name);
  mode_ = Mode::kOutput;
}

void FileLayer::FinishOutput() {
  // The new content must be on the disk before it takes the old one's place.
  if (const int synced = file_system_->Sync(fd_); synced < 0) throw FailOutput(-synced);
  const int closed = file_system_->Close(fd_);
  fd_ = -1;
  if (closed < 0) throw FailOutput(-closed);
  if (const int renamed = file_system_->Rename(temporary_, target_); renamed < 0) {
    throw FailOutput(-renamed);
  }
  mode_ = Mode::kClosed;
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

bool FileLayer::AtEnd() const {
  return position_ >= data_.size() || data_[position_] == kEndOfFileByte;
}

void FileLayer::SkipBlanks() {
  while (!AtEnd() && data_[position_] == ' ') ++position_;
}

void FileLayer::EndItem() {
  SkipBlanks();
  if (AtEnd()) return;
  if (data_[position_] == ',') {
    ++position_;
  } else if (data_[position_] == '\r') {
    ++position_;
    if (!AtEnd() && data_[position_] == '\n') ++position_;
  }
}

std::string FileLayer::ReadTextItem() {
  RequireMode(Mode::kInput);
  SkipBlanks();
  if (AtEnd()) throw GameError(error_value::kInputPastEndOfFile, name_);
  std::string item;
  if (data_[position_] == '"') {
    ++position_;
    while (!AtEnd() && data_[position_] != '"') {
      const char c = data_[position_++];
      if (c != '\0') item += c;
    }
    if (!AtEnd()) ++position_;  // the closing quote
    EndItem();
    return item;
  }
  while (!AtEnd()) {
    const char c = data_[position_++];
    if (c == ',') break;
    if (c == '\r') {
      if (!AtEnd() && data_[position_] == '\n') ++position_;
      break;
    }
    if (c == '\n') {
      // A line feed alone does not end an item: it goes, with a carriage return
      // right after it.
      if (!AtEnd() && data_[position_] == '\r') ++position_;
      continue;
    }
    if (c != '\0') item += c;
  }
  const std::size_t first = item.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  const std::size_t last = item.find_last_not_of(' ');
  return item.substr(first, last + 1 - first);
}

double FileLayer::ReadNumberItem() {
  RequireMode(Mode::kInput);
  SkipBlanks();
  if (AtEnd()) throw GameError(error_value::kInputPastEndOfFile, name_);
  std::string text;
  while (!AtEnd()) {
    const char c = data_[position_];
    if (c == ',' || c == ' ' || c == '\r') break;
    ++position_;
    if (c != '\0') text += c;
  }
  EndItem();
  return NumberFromText(text);
}

std::string FileLayer::ReadLine() {
  RequireMode(Mode::kInput);
  if (AtEnd()) throw GameError(error_value::kInputPastEndOfFile, name_);
  std::string line;
  while (!AtEnd()) {
    const char c = data_[position_++];
    if (c == '\r' || c == '\n') {
      // Carriage return with its line feed, as the game writes lines; a line feed
      // alone ends a line too, as Linux editors write them.
      const char partner = c == '\r' ? '\n' : '\r';
      if (!AtEnd() && data_[position_] == partner) ++position_;
      break;
    }
    if (c != '\0') line += c;
  }
  return line;
}

bool FileLayer::EndOfFile() const {
  RequireMode(Mode::kInput);
  return AtEnd();
}

void FileLayer::CloseAll() {
  switch (mode_) {
    case Mode::kClosed:
      return;
    case Mode::kInput:
      data_.clear();
      position_ = 0;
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
  position_ = 0;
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
  std::optional<std::string> records = ReadWhole(name, true);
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
    throw GameError(error_value::kBadRecordNumber, name_ + ": record " + std::to_string(number));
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

// Counting only, until the lock file itself is taken.
DirectoryLock FileLayer::LockDirectory() {
  ++lock_depth_;
  return DirectoryLock(this);
}

void FileLayer::ReleaseLock() noexcept { --lock_depth_; }

void FileLayer::RetryDeleteUnderLock(std::string name) {
  pending_deletes_.push_back(std::move(name));
}

}  // namespace kubo
