// Making a directory with its parents on fixture directories: what is made, what is
// followed, and which directory a failure names.
#include "commands/directory_making.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/game_error.h"
#include "support/temp_directory.h"

namespace kubo {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The failure of making `path`: its error value and detail; "made" for none.
std::pair<ErrorValue, std::string> FailureOf(
    const std::string& path, const std::function<void(const std::string&)>& after_making = {}) {
  try {
    MakeDirectories(path, after_making);
  } catch (const GameError& error) {
    return {error.value(), error.detail()};
  }
  return {ErrorValue{}, "made"};
}

class DirectoryMakingTest : public ::testing::Test {
 protected:
  testing::TempDirectory dir_;
};

TEST_F(DirectoryMakingTest, MakesEveryMissingParentAndAcceptsWhatIsThere) {
  std::vector<std::string> made;
  MakeDirectories(dir_.PathOf("games//new/dir/"), [&](const std::string& d) { made.push_back(d); });
  EXPECT_TRUE(IsDirectory(dir_.PathOf("games/new/dir")));
  EXPECT_EQ(made, (std::vector<std::string>{dir_.PathOf("games"), dir_.PathOf("games/new"),
                                            dir_.PathOf("games/new/dir")}));
  // All there: nothing to make, no failure.
  made.clear();
  MakeDirectories(dir_.PathOf("games/new/dir"), [&](const std::string& d) { made.push_back(d); });
  EXPECT_TRUE(made.empty());
}

TEST_F(DirectoryMakingTest, RelativePathsAreMadeFromTheCurrentDirectory) {
  dir_.Write("f", "");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  const auto made = FailureOf("a/b");
  const auto through_file = FailureOf("f/b");
  std::filesystem::current_path(before);
  EXPECT_EQ(made.second, "made");
  EXPECT_TRUE(IsDirectory(dir_.PathOf("a/b")));
  // The failure names the directory as the path gives it.
  EXPECT_EQ(through_file,
            std::make_pair(ErrorValue::kPathFileAccessError, std::string("f: not a directory")));
}

TEST_F(DirectoryMakingTest, NamesTheFirstDirectoryItCannotMake) {
  dir_.Write("file", "");
  EXPECT_EQ(
      FailureOf(dir_.PathOf("file/new/dir")),
      std::make_pair(ErrorValue::kPathFileAccessError, dir_.PathOf("file") + ": not a directory"));
  EXPECT_EQ(
      FailureOf(dir_.PathOf("file")),
      std::make_pair(ErrorValue::kPathFileAccessError, dir_.PathOf("file") + ": not a directory"));
  // A name the system refuses, below a parent that was made: the parent stays made.
  const std::string long_name(300, 'x');
  const auto failure = FailureOf(dir_.PathOf("made/" + long_name + "/dir"));
  EXPECT_EQ(failure.first, ErrorValue::kBadFileName) << failure.second;
  EXPECT_EQ(failure.second, dir_.PathOf("made/" + long_name) + ": File name too long");
  EXPECT_TRUE(IsDirectory(dir_.PathOf("made")));
}

TEST_F(DirectoryMakingTest, FollowsLinksThatAreThereButNeverOnesPutWhereItMade) {
  // A link in the part that is there already is the player's own path.
  ASSERT_EQ(mkdir(dir_.PathOf("real").c_str(), 0777), 0);
  ASSERT_EQ(symlink("real", dir_.PathOf("link").c_str()), 0);
  MakeDirectories(dir_.PathOf("link/new"));
  EXPECT_TRUE(IsDirectory(dir_.PathOf("real/new")));

  // A dangling link is not a missing directory: its target is not made.
  ASSERT_EQ(symlink("nowhere", dir_.PathOf("dangling").c_str()), 0);
  EXPECT_EQ(FailureOf(dir_.PathOf("dangling/new")),
            std::make_pair(ErrorValue::kPathFileAccessError,
                           dir_.PathOf("dangling") + ": a link, not followed"));
  EXPECT_FALSE(dir_.Exists("nowhere"));

  // A directory it made, replaced by a link before it goes in: the walk stops there.
  ASSERT_EQ(mkdir(dir_.PathOf("elsewhere").c_str(), 0777), 0);
  const auto plant = [&](const std::string& made) {
    if (made != dir_.PathOf("a/b")) return;
    ASSERT_EQ(rmdir(made.c_str()), 0);
    ASSERT_EQ(symlink(dir_.PathOf("elsewhere").c_str(), made.c_str()), 0);
  };
  EXPECT_EQ(FailureOf(dir_.PathOf("a/b/c"), plant),
            std::make_pair(ErrorValue::kPathFileAccessError,
                           dir_.PathOf("a/b") + ": a link, not followed"));
  EXPECT_FALSE(dir_.Exists("elsewhere/c"));
}

}  // namespace
}  // namespace kubo
