// Making a directory and its missing parents, one component at a time.
#include "commands/directory_making.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "core/game_error.h"
#include "files/system_error_value.h"

namespace kubo {
namespace {

// A directory to walk from and to make in; O_PATH needs no read permission.
constexpr int kEnterFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The descriptor of the directory the walk stands in, closed when it moves on.
class WalkPoint {
 public:
  explicit WalkPoint(int fd) : fd_(fd) {}
  ~WalkPoint() { close(fd_); }
  WalkPoint(const WalkPoint&) = delete;
  WalkPoint& operator=(const WalkPoint&) = delete;
  int fd() const { return fd_; }
  void MoveTo(int fd) {
    close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) components.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return components;
}

GameError NotADirectory(const std::string& shown) {
  return GameError(ErrorValue::kPathFileAccessError, shown, "not a directory");
}

// What stands where a directory was to be made and entered.
GameError NotTheDirectoryMade(int parent, const std::string& name, const std::string& shown) {
  struct stat status;
  if (fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
    return GameError(ErrorValue::kPathFileAccessError, shown, "a link, not followed");
  }
  return NotADirectory(shown);
}

}  // namespace

void MakeDirectories(const std::string& path,
                     const std::function<void(const std::string&)>& after_making) {
  const bool absolute = path.starts_with('/');
  const int start = open(absolute ? "/" : ".", kEnterFlags);
  if (start < 0) throw SystemFailure(errno, absolute ? "/" : ".");
  WalkPoint here(start);
  std::string shown = absolute ? "/" : "";
  // Set at the first directory that is missing: from there on the walk goes only
  // through the directories it made.
  bool making = false;
  for (const std::string& name : Components(path)) {
    if (!shown.empty() && !shown.ends_with('/')) shown += '/';
    shown += name;
    if (!making) {
      const int next = openat(here.fd(), name.c_str(), kEnterFlags);
      if (next >= 0) {
        here.MoveTo(next);
        continue;
      }
      if (errno == ENOTDIR) throw NotADirectory(shown);
      if (errno != ENOENT) throw SystemFailure(errno, shown);
      making = true;
    }
    if (mkdirat(here.fd(), name.c_str(), 0777) == 0) {
      if (after_making) after_making(shown);
    } else if (errno != EEXIST) {
      throw SystemFailure(errno, shown);
    }
    // A directory made meanwhile by someone else is taken as `mkdir -p` takes it; a
    // link, or anything that is not a directory, is not.
    const int next = openat(here.fd(), name.c_str(), kEnterFlags | O_NOFOLLOW);
    if (next < 0) {
      if (errno == ENOTDIR || errno == ELOOP) throw NotTheDirectoryMade(here.fd(), name, shown);
      throw SystemFailure(errno, shown);
    }
    here.MoveTo(next);
  }
}

}  // namespace kubo
