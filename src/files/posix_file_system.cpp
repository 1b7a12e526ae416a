// The file system seam over the POSIX calls.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/file_system.h"

namespace kubo {
namespace {

// Turns the -1 of a failed call into the negated errno.
int64_t Result(int64_t value) { return value < 0 ? -errno : value; }

}  // namespace

int PosixFileSystem::Open(const std::string& path, int flags, int mode) {
  return static_cast<int>(Result(::open(path.c_str(), flags, mode)));
}

int64_t PosixFileSystem::Read(int fd, char* buffer, std::size_t size) {
  return Result(::read(fd, buffer, size));
}

int64_t PosixFileSystem::Write(int fd, const char* data, std::size_t size) {
  return Result(::write(fd, data, size));
}

int PosixFileSystem::Sync(int fd) { return static_cast<int>(Result(::fsync(fd))); }

// Not retried on EINTR: the descriptor is gone either way on Linux.
int PosixFileSystem::Close(int fd) { return static_cast<int>(Result(::close(fd))); }

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return static_cast<int>(Result(std::rename(from.c_str(), to.c_str())));
}

int PosixFileSystem::Unlink(const std::string& path) {
  return static_cast<int>(Result(::unlink(path.c_str())));
}

FileSystem& DefaultFileSystem() {
  static PosixFileSystem file_system;
  return file_system;
}

}  // namespace kubo
