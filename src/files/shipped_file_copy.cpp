// Exclusive, atomic copies of the shipped files.
#include "files/shipped_file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "core/game_error.h"
#include "files/system_error_value.h"

namespace kubo {
namespace {

constexpr std::size_t kMaxShippedBytes = 16u << 20;
constexpr mode_t kShippedFileMode = 0644;

// Reads the whole source; anything but a regular file (a FIFO, a device) is refused
// before it can block a read.
std::string ReadSource(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw SystemFailure(errno, path);
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    throw GameError(ErrorValue::kPathFileAccessError, path + ": not a regular file");
  }
  std::string data;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || data.size() + static_cast<std::size_t>(got) > kMaxShippedBytes) {
      const int error = got < 0 ? errno : EFBIG;
      close(fd);
      throw SystemFailure(error, path);
    }
    if (got == 0) break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return data;
}

// Writes `data` to a new temporary file in `directory` and returns its path.
std::string WriteTemporary(const std::string& directory, std::string_view name,
                           const std::string& data) {
  std::string path = directory + "/." + std::string(name) + ".kubo-setup-XXXXXX";
  std::vector<char> pattern(path.begin(), path.end());
  pattern.push_back('\0');
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) throw SystemFailure(errno, directory + "/" + std::string(name));
  path = pattern.data();
  std::size_t written = 0;
  int error = 0;
  while (written < data.size()) {
    const ssize_t done = write(fd, data.data() + written, data.size() - written);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) {
      error = errno;
      break;
    }
    written += static_cast<std::size_t>(done);
  }
  if (error == 0 && fchmod(fd, kShippedFileMode) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(path.c_str());
    throw SystemFailure(error, directory + "/" + std::string(name));
  }
  return path;
}

}  // namespace

CopyOutcome CopyShippedFile(const std::string& source_path, const std::string& directory,
                            std::string_view name) {
  const std::string target = directory + "/" + std::string(name);
  // A name that is taken (by a file, a link or anything else) is kept untouched.
  struct stat status;
  if (lstat(target.c_str(), &status) == 0) return CopyOutcome::kKept;
  const std::string data = ReadSource(source_path);
  const std::string temporary = WriteTemporary(directory, name, data);
  // link(2) gives the complete file its name only when the name is free, and does
  // not follow a link that took it meanwhile.
  const int linked = link(temporary.c_str(), target.c_str());
  const int link_error = errno;
  unlink(temporary.c_str());
  if (linked == 0) return CopyOutcome::kCreated;
  if (link_error == EEXIST) return CopyOutcome::kKept;
  throw SystemFailure(link_error, target);
}

}  // namespace kubo
