// A game directory in which no new save index may be made: the index's temporary file
// is refused as a directory without write permission refuses it, and every other call
// reaches the real system. The save a game makes there fails on its index.
#ifndef KUBO_TESTS_SUPPORT_INDEX_REFUSING_FILE_SYSTEM_H_
#define KUBO_TESTS_SUPPORT_INDEX_REFUSING_FILE_SYSTEM_H_

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "files/file_system.h"

namespace kubo::testing {

class IndexRefusingFileSystem : public PosixFileSystem {
 public:
  int Open(const std::string& path, int flags, int mode) override {
    if ((flags & O_CREAT) != 0 && path.find("KUBOLAN.INX.kubo-") != std::string::npos) {
      ++refused_;
      return -EACCES;
    }
    return PosixFileSystem::Open(path, flags, mode);
  }
  // How many times a new index was refused.
  int refused() const { return refused_; }

 private:
  int refused_ = 0;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_INDEX_REFUSING_FILE_SYSTEM_H_
