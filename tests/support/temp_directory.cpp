// Temporary directories for file tests.
#include "support/temp_directory.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kubo::testing {

TempDirectory::TempDirectory() {
  // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and it holds
  // the real path only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "kubolan-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  // The overload with an error code reports a failed removal there instead of throwing, which a
  // destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDirectory::Write(std::string_view name, std::string_view bytes) const {
  // Binary mode keeps line ends as given, and an existing file of that name is replaced.
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + PathOf(name));
}

std::optional<std::string> TempDirectory::Read(std::string_view name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  // A file that cannot be opened gives nothing, while an empty file gives an empty string.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDirectory::Exists(std::string_view name) const {
  return std::filesystem::exists(PathOf(name));
}

std::vector<std::string> TempDirectory::Names() const {
  std::vector<std::string> names;
  // The iterator's order is unspecified, hence the sort. Subdirectories are listed by name but not
  // entered.
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kubo::testing
