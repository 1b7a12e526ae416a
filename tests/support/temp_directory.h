// A fresh directory for a test's files, removed with everything in it at the end.
#ifndef KUBO_TESTS_SUPPORT_TEMP_DIRECTORY_H_
#define KUBO_TESTS_SUPPORT_TEMP_DIRECTORY_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubo::testing {

class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

  // Writes the bytes as file `name`.
  void Write(std::string_view name, std::string_view bytes) const;
  // The bytes of file `name`, or nothing when it does not exist.
  std::optional<std::string> Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // The names of every entry in the directory, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_TEMP_DIRECTORY_H_
