// The shipped files a game directory needs.
#include "support/game_directory.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kubo::testing {

std::string ShippedFile(std::string_view name) {
  const std::string path = std::string(KUBO_DATA_DIR) + "/" + std::string(name);
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened stops the test with its path, rather than letting it run on empty
  // contents.
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PrepareGameDirectory(const TempDirectory& dir, std::string_view config) {
  // The shipped file is read before anything is written, so when it cannot be read the directory
  // gets neither file.
  dir.Write("KUBOLAN.KEY", ShippedFile("KUBOLAN.KEY"));
  dir.Write("KUBOLAN.CFG", config);
}

}  // namespace kubo::testing
