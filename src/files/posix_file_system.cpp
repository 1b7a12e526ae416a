// The file system seam over the POSIX calls.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "files/file_system.h"

namespace kubo {
namespace {

// Turns the -1 of a failed call into the negated errno.
int64_t Result(int64_t value) { return value < 0 ? -errno : value; }

}  // namespace

int PosixFileSystem::Open(const std::string& path, int flags, int mode) {
  return static_cast<int>(Result(::open(path.c_str(), flags, mode)));
}

// One call may give fewer bytes than asked for, and 0 means the end of the file; ReadOpenFile
// therefore loops until 0 and repeats a read that returns -EINTR.
int64_t PosixFileSystem::Read(int fd, char* buffer, std::size_t size) {
  return Result(::read(fd, buffer, size));
}

// The count returned can be less than `size`, so the caller has to go on from there with the rest.
int64_t PosixFileSystem::Write(int fd, const char* data, std::size_t size) {
  return Result(::write(fd, data, size));
}

int PosixFileSystem::Sync(int fd) { return static_cast<int>(Result(::fsync(fd))); }

// Not retried on EINTR: the descriptor is gone either way on Linux.
int PosixFileSystem::Close(int fd) { return static_cast<int>(Result(::close(fd))); }

// An existing file at `to` is replaced in one step: another process opening that name finds either
// the old file or the new one.
int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return static_cast<int>(Result(std::rename(from.c_str(), to.c_str())));
}

int PosixFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -errno;
  // A file system without the flag (some network ones): the name is looked at first.
  // Only the game's own moves under the directory's lock use this, so nothing of the
  // game's can come between the look and the rename.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return -EEXIST;
  if (errno != ENOENT) return -errno;
  return Rename(from, to);
}

int PosixFileSystem::Unlink(const std::string& path) {
  return static_cast<int>(Result(::unlink(path.c_str())));
}

namespace {

void FillStatus(const struct stat& st, FileStatus& status) {
  status.regular = S_ISREG(st.st_mode);
  status.link = S_ISLNK(st.st_mode);
  // Keeps the permission, set-id and sticky bits and drops the file type, which `regular` and
  // `link` already tell.
  status.mode = st.st_mode & 07777;
  status.group = st.st_gid;
  status.size = st.st_size;
  status.device = st.st_dev;
  status.inode = st.st_ino;
  status.modified_s = st.st_mtim.tv_sec;
}

}  // namespace

int PosixFileSystem::Stat(int fd, FileStatus& status) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -errno;
  FillStatus(st, status);
  return 0;
}

int PosixFileSystem::StatPath(const std::string& path, FileStatus& status) {
  struct stat st {};
  // Without following links, a link at the end of the path is described itself and not its target,
  // which is how `link` can come out true.
  if (::fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return -errno;
  FillStatus(st, status);
  return 0;
}

// Reads the flags first and clears one bit, because F_SETFL replaces the whole set: writing 0
// would also drop O_APPEND.
int PosixFileSystem::ClearNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return -errno;
  return static_cast<int>(Result(::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK)));
}

int PosixFileSystem::ChangeMode(int fd, uint32_t mode) {
  return static_cast<int>(Result(::fchmod(fd, static_cast<mode_t>(mode))));
}

int PosixFileSystem::ChangeGroup(int fd, uint32_t group) {
  // An owner of -1 tells fchown to leave the owner as it is.
  return static_cast<int>(Result(::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(group))));
}

int PosixFileSystem::LockExclusive(int fd) {
  // With LOCK_NB a lock held elsewhere returns -EWOULDBLOCK at once, so the waiting and its limit
  // stay with the caller, as in ReadingLock::Take.
  return static_cast<int>(Result(::flock(fd, LOCK_EX | LOCK_NB)));
}

// Syncing a file does not by itself put its directory entry on disk; a rename, creation or
// deletion needs this sync of the directory too.
int PosixFileSystem::SyncDirectory(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -errno;
  const int synced = static_cast<int>(Result(::fsync(fd)));
  ::close(fd);
  return synced;
}

int PosixFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return -errno;
  names.clear();
  // readdir returns null both at the end and on failure, and leaves errno alone at the end, so
  // only an errno cleared beforehand tells the two apart.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  // Taken before closedir, which may set errno itself.
  const int error = errno;
  ::closedir(dir);
  return error == 0 ? 0 : -error;
}

int PosixFileSystem::ProcessId() { return static_cast<int>(::getpid()); }

int PosixFileSystem::ProcessExists(int pid) {
  // kill takes 0 and negative numbers as process groups, so they must not reach it.
  if (pid <= 0) return 0;
  // Signal 0 delivers nothing and only checks that the process could be signalled.
  if (::kill(static_cast<pid_t>(pid), 0) == 0) return 1;
  // A refusal for lack of permission still proves that the process is there.
  if (errno == EPERM) return 1;
  return errno == ESRCH ? 0 : -errno;
}

int64_t PosixFileSystem::NowSeconds() { return static_cast<int64_t>(::time(nullptr)); }

uint64_t PosixFileSystem::RandomNumber() {
  uint64_t number = 0;
  if (::getrandom(&number, sizeof number, GRND_NONBLOCK) == sizeof number) return number;
  // Without the kernel's pool (very early boot) the clock still tells two runs apart;
  // the exclusive create catches the rare clash.
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
         0x9e3779b97f4a7c15ull;
}

FileSystem& DefaultFileSystem() {
  static PosixFileSystem file_system;
  return file_system;
}

}  // namespace kubo
