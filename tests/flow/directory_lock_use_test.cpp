// Whole runs through the real step loop in a watched game directory: every file the
// game creates, renames into place or deletes is handled under the directory's lock,
// and the lock is never held while the game waits for a key or pauses.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/game_file_names.h"
#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/quick_game.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::TestContext;

// Passes every call to the real file system and notes each change of the directory
// made while the layer does not hold the lock. The lock file itself is exempt: it is
// opened on the way to holding the lock.
class LockWatchingFileSystem : public PosixFileSystem {
 public:
  // Watches whether `files` holds the lock; it must outlive the watch.
  void Watch(const FileLayer& files) { files_ = &files; }

  int Open(const std::string& path, int flags, int mode) override {
    if ((flags & O_CREAT) != 0 && !path.ends_with(kLockFileName)) Check("create", path);
    return PosixFileSystem::Open(path, flags, mode);
  }
  int Rename(const std::string& from, const std::string& to) override {
    Check("rename", to);
    return PosixFileSystem::Rename(from, to);
  }
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    Check("rename", to);
    return PosixFileSystem::RenameNoReplace(from, to);
  }
  int Unlink(const std::string& path) override {
    Check("delete", path);
    return PosixFileSystem::Unlink(path);
  }

  const std::vector<std::string>& unlocked() const { return unlocked_; }

 private:
  void Check(const char* what, const std::string& path) {
    if (files_ != nullptr && !files_->HoldsLock())
      unlocked_.push_back(std::string(what) + " " + path);
  }

  const FileLayer* files_ = nullptr;
  std::vector<std::string> unlocked_;
};

// A run over `t`'s terminal and sources on the game directory `directory`, with the
// directory and the waits watched.
struct WatchedRun {
  WatchedRun(TestContext& t, const std::string& directory)
      : game(t.console, t.random, t.dates, directory, files) {
    files.Watch(game.files);
    t.terminal.OnWait([this] {
      ++waits;
      if (game.files.HoldsLock()) ++waits_under_lock;
    });
  }
  LockWatchingFileSystem files;
  testing::TestGame game;
  int waits = 0;
  int waits_under_lock = 0;
};

TEST(DirectoryLockUseTest, EveryWriteUnderTheLockAndNoWaitHoldingIt) {
  TestContext t;
  testing::PrepareGameDirectory(t.dir);
  // First run: start-up creates the upload file, the sign-in the high-score file; a
  // finished game enters its score and upload record and offers the list; the next
  // game of the run is saved.
  {
    WatchedRun watch(t, t.dir.path());
    testing::ScriptSignIn(t, "Player");
    testing::ScriptQuickGame(t);
    t.terminal.Type("n");  // the offer after the rewrite
    t.terminal.Type("y");  // another game
    testing::ScriptQuickTurns(t, 2);
    t.random.QueueFaces({1, 2, 3, 4, 4});
    t.terminal.Type("qyy");
    t.random.QueueValue(0.5);  // the save file's number: 499
    t.terminal.Type("n");
    const testing::FlowOutcome outcome = testing::RunWholeFlow(watch.game);
    ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
    EXPECT_EQ(t.terminal.keys_left(), 0u);
    EXPECT_EQ(watch.files.unlocked(), std::vector<std::string>{});
    EXPECT_GT(watch.waits, 0);
    EXPECT_EQ(watch.waits_under_lock, 0);
  }
  EXPECT_EQ(t.dir.Read("1234.UPL").value_or("").size(), 74u);
  EXPECT_TRUE(t.dir.Exists("PLAYE499.SAV"));

  // Second run: the saved game is resumed after the LOADING pause, then quit.
  TestContext second;
  WatchedRun watch(second, t.dir.path());
  testing::ScriptSignIn(second, "player");
  second.random.QueueFaces({2, 2, 3, 4, 6});
  second.terminal.Type(testing::kQuitWithoutSaving);
  const testing::FlowOutcome outcome = testing::RunWholeFlow(watch.game);
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(second.terminal.keys_left(), 0u);
  EXPECT_EQ(watch.files.unlocked(), std::vector<std::string>{});
  EXPECT_EQ(watch.waits_under_lock, 0);
  EXPECT_FALSE(t.dir.Exists("PLAYE499.SAV"));
  EXPECT_EQ(t.dir.Read("KUBOLAN.INX"), "");
}

}  // namespace
}  // namespace kubo
