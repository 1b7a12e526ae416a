// The test program context and its temporary directory.
#include "support/program_harness.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdlib.h>

namespace kubo::testing {

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kubo-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's in place, so the pattern must be a writable
  // string and afterwards holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // With an error code passed in, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TemporaryDirectory::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TemporaryDirectory::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  // On a file that could not be opened the iterator is at its end at once, which gives the empty
  // string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TemporaryDirectory::Exists(const std::string& name) const {
  return std::filesystem::exists(path_ + "/" + name);
}

// `ctx` is declared last, so the members passed here are already built, and they are destroyed
// after it.
ProgramHarness::ProgramHarness() : ctx(console, random, dates, directory.path()) {}

}  // namespace kubo::testing
