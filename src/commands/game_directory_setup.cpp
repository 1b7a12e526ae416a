// Setting up a game directory.
#include "commands/game_directory_setup.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <fstream>
#include <string_view>

#include "commands/directory_making.h"
#include "files/game_file_names.h"
#include "files/shipped_file_copy.h"
#include "files/upload_key.h"
#include "terminal/printable_text.h"

namespace kubo {
namespace {

// One list serves both the search and the copying: a directory lacking any of these names does not
// count as the shipped files, so a name added here must also be installed.
constexpr std::array<std::string_view, 3> kShippedFiles = {
    kConfigurationFileName, kInstructionsFileName, kUploadKeyFileName};
constexpr std::string_view kInstalledDataDir = "share/games/kubolandia";
// The start of a cache line up to and including the equals sign; what follows it is the path.
constexpr std::string_view kSourceDirEntry = "CMAKE_HOME_DIRECTORY:INTERNAL=";

// Works on the text alone: "/usr/games/kubolan" gives "/usr/games", "/kubolan" gives "/", and a
// name without a slash gives ".".
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Joined(const std::string& directory, std::string_view name) {
  return (directory.ends_with('/') ? directory : directory + "/") + std::string(name);
}

// All or nothing: one missing or unreadable file rejects the directory, so SetUpGameDirectory does
// not start copying from a partial set.
bool HoldsShippedFiles(const std::string& directory) {
  for (std::string_view name : kShippedFiles) {
    if (access(Joined(directory, name).c_str(), R_OK) != 0) return false;
  }
  return true;
}

// The checkout a build tree was configured from, as its CMake cache records it.
std::optional<std::string> SourceDirOfBuildTree(const std::string& tree) {
  // Without a cache file the stream fails to open, the loop does not run and the result is empty.
  std::ifstream cache(Joined(tree, "CMakeCache.txt"));
  std::string line;
  while (std::getline(cache, line)) {
    if (line.starts_with(kSourceDirEntry)) return line.substr(kSourceDirEntry.size());
  }
  return std::nullopt;
}

// A word for a POSIX shell: as it is when it is plain, in single quotes otherwise.
std::string ShellWord(const std::string& word) {
  // An empty word has to be quoted or the shell would drop it. A blank, "~" or "$" also leads to
  // quotes.
  if (!word.empty() &&
      word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                             "/._-+,:@%") == std::string::npos) {
    return word;
  }
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::optional<std::string> FindShippedFiles(const std::string& program_path) {
  const std::string program_dir = DirectoryOf(program_path);
  // For "/usr/games/kubolan" the directory's last part is "games", the prefix "/usr" and the place
  // tried "/usr/share/games/kubolandia". When the files are not complete there, the search goes on
  // to the build tree.
  if (BaseName(program_dir) == "games") {
    const std::string installed = Joined(DirectoryOf(program_dir), kInstalledDataDir);
    if (HoldsShippedFiles(installed)) return installed;
  }
  if (const std::optional<std::string> checkout = SourceDirOfBuildTree(program_dir)) {
    const std::string data = Joined(*checkout, "data");
    if (HoldsShippedFiles(data)) return data;
  }
  return std::nullopt;
}

std::string OwnProgramPath() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length. A failure
  // gives an empty path.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  return std::string(path, static_cast<std::size_t>(length));
}

CommandOutput SetUpGameDirectory(const std::string& program_path, const std::string& directory,
                                 bool utf8) {
  CommandOutput result;
  // Searched before anything is made, so a failed search leaves no new directory behind.
  const std::optional<std::string> shipped = FindShippedFiles(program_path);
  if (!shipped) {
    result.status = 1;
    result.err = "kubolan: the shipped files are not beside this program (" +
                 PrintableText(program_path, utf8) + "): looked for share/games/kubolandia " +
                 "and for the checkout of a build tree\n";
    return result;
  }
  try {
    MakeDirectories(directory);
    for (std::string_view name : kShippedFiles) {
      // Each outcome is noted as it happens: when a later file fails, `out` still lists those
      // already created or kept, and `err` holds the failure.
      const CopyOutcome outcome = CopyShippedFile(Joined(*shipped, name), directory, name);
      result.out += (outcome == CopyOutcome::kCreated ? "created " : "kept    ") +
                    PrintableText(Joined(directory, name), utf8) +
                    (outcome == CopyOutcome::kKept ? " (already there)\n" : "\n");
    }
  } catch (const GameError& error) {
    result.status = 1;
    std::string line = "kubolan: " + std::string(ErrorMessage(error.value()));
    if (!error.detail().empty()) line += ": " + PrintableText(error.detail(), utf8);
    result.err = line + "\n";
    return result;
  }
  // Both paths go through ShellWord so that the line can be pasted into a shell even when they
  // hold blanks or quotes.
  result.out += "Start the game there with:\n  cd " + ShellWord(directory) + " && " +
                ShellWord(program_path) + " " + std::string(kConfigurationFileName) + "\n";
  return result;
}

}  // namespace kubo
