// The in-memory file system of the fuzz targets.
#include "support/memory_file_system.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

namespace kubo::testing {

// Failures come back as negative errno values, and a descriptor is numbered only once the checks
// have passed. O_CREAT with O_EXCL refuses a path that exists; without O_CREAT a missing path
// gives -ENOENT.
int MemoryFiles::Open(const std::string& path, int flags, int /*mode*/) {
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  auto file = files.find(path);
  if (file != files.end() && (flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) return -EEXIST;
  if (file == files.end()) {
    if ((flags & O_CREAT) == 0) return -ENOENT;
    file = files.emplace(path, "").first;
    inodes_[path] = next_inode_++;
  }
  if ((flags & O_TRUNC) != 0 && writing) file->second.clear();
  const int fd = next_fd_++;
  // The descriptor keeps the path and not the bytes, so each later call looks the file up again.
  open_[fd] = OpenFile{path, 0, writing};
  return fd;
}

int64_t MemoryFiles::Read(int fd, char* buffer, std::size_t size) {
  auto open = open_.find(fd);
  if (open == open_.end()) return -EBADF;
  const auto file = files.find(open->second.path);
  // Once the path has been unlinked or renamed away, a read through the descriptor reports end of
  // file.
  if (file == files.end()) return 0;
  const std::string& bytes = file->second;
  // The file may have been cut since the last call. With position 10 and 4 bytes left, start
  // becomes 4 and count 0; without the limit the subtraction below would wrap round.
  const std::size_t start = std::min(open->second.position, bytes.size());
  const std::size_t count = std::min(size, bytes.size() - start);
  std::copy_n(bytes.data() + start, count, buffer);
  open->second.position = start + count;
  return static_cast<int64_t>(count);
}

int64_t MemoryFiles::Write(int fd, const char* data, std::size_t size) {
  auto open = open_.find(fd);
  if (open == open_.end() || !open->second.writing) return -EBADF;
  std::string& bytes = files[open->second.path];
  // replace throws when its position lies past the end, so the gap is filled with zero bytes
  // first.
  if (bytes.size() < open->second.position) bytes.resize(open->second.position, '\0');
  // Overwrites what is there and grows the file as needed: 5 bytes at position 4 of a 6-byte file
  // replace the last 2 and leave 9.
  bytes.replace(open->second.position, size, data, size);
  open->second.position += size;
  return static_cast<int64_t>(size);
}

int MemoryFiles::Sync(int fd) { return open_.contains(fd) ? 0 : -EBADF; }

int MemoryFiles::Close(int fd) { return open_.erase(fd) == 1 ? 0 : -EBADF; }

int MemoryFiles::Rename(const std::string& from, const std::string& to) {
  auto file = files.find(from);
  if (file == files.end()) return -ENOENT;
  // The bytes are taken out before the entry is erased, as erasing ends the iterator's use.
  std::string bytes = std::move(file->second);
  files.erase(file);
  files[to] = std::move(bytes);
  if (const auto inode = inodes_.find(from); inode != inodes_.end()) {
    inodes_[to] = inode->second;
    inodes_.erase(inode);
  } else {
    // The source has no number yet, so the replaced file's number is dropped rather than passed
    // on; Fill gives a new one when the file is next looked at.
    inodes_.erase(to);
  }
  return 0;
}

int MemoryFiles::RenameNoReplace(const std::string& from, const std::string& to) {
  // The target is checked first, so an existing target gives -EEXIST even when the source is
  // missing.
  if (files.contains(to)) return -EEXIST;
  return Rename(from, to);
}

int MemoryFiles::Unlink(const std::string& path) {
  // Forgetting the number here gives a file made later at the same path a new inode, so the two
  // can be told apart.
  inodes_.erase(path);
  return files.erase(path) == 1 ? 0 : -ENOENT;
}

void MemoryFiles::Fill(const std::string& path, FileStatus& status) {
  const auto file = files.find(path);
  status.regular = true;
  status.link = false;
  status.mode = 0644;
  status.group = 0;
  // Stat can come here through a descriptor whose path is gone; the size is then 0.
  status.size = file == files.end() ? 0 : static_cast<int64_t>(file->second.size());
  status.device = 1;
  // A file written straight into `files` by a test gets its number when first seen.
  auto [inode, made] = inodes_.try_emplace(path, next_inode_);
  // The counter moves only when its number was used: at 5, a path seen first gets 5 and the next
  // one 6, while a known path keeps its own.
  if (made) ++next_inode_;
  status.inode = inode->second;
  status.modified_s = 0;
}

int MemoryFiles::Stat(int fd, FileStatus& status) {
  const auto open = open_.find(fd);
  if (open == open_.end()) return -EBADF;
  Fill(open->second.path, status);
  return 0;
}

int MemoryFiles::StatPath(const std::string& path, FileStatus& status) {
  if (!files.contains(path)) return -ENOENT;
  Fill(path, status);
  return 0;
}

int MemoryFiles::ClearNonBlocking(int fd) { return open_.contains(fd) ? 0 : -EBADF; }

// Only the descriptor is checked; the mode is not stored, and Fill goes on reporting 0644.
int MemoryFiles::ChangeMode(int fd, uint32_t /*mode*/) { return open_.contains(fd) ? 0 : -EBADF; }

int MemoryFiles::ChangeGroup(int fd, uint32_t /*group*/) { return open_.contains(fd) ? 0 : -EBADF; }

int MemoryFiles::LockExclusive(int fd) { return open_.contains(fd) ? 0 : -EBADF; }

int MemoryFiles::SyncDirectory(const std::string& /*path*/) { return 0; }

int MemoryFiles::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  const std::string prefix = path + "/";
  for (const auto& [name, bytes] : files) {
    // Takes direct children only: for "/g", "/g/a" is listed as "a" and "/g/sub/b" is passed over.
    // A path with no files gives an empty list and 0, not an error.
    if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos) {
      names.push_back(name.substr(prefix.size()));
    }
  }
  return 0;
}

}  // namespace kubo::testing
