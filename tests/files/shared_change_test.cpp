// A change of the shared files under a lock that cannot be lost while it is held: a
// lock file removed or replaced before a commit lets nothing of that commit be made;
// the change takes the lock again and starts over from its read, an intent that
// another game finished meanwhile counts as done, and the change waits its limit once
// over all its takings.
#include "files/shared_change.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/final_score.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/upload_file.h"
#include "support/faulty_file_system.h"
#include "support/file_text.h"
#include "support/next_game.h"
#include "support/temp_directory.h"
#include "support/virtual_clock.h"

namespace kubo {
namespace {

using testing::PaddedName;
using testing::ScoreFileOf;
using testing::TempDirectory;

// The real calls, with `before_sync` run before the `nth` sync (the sync of a rewrite's
// temporary file, right before its commit), and again at every later one when `every`.
class InterruptingFileSystem : public testing::FaultyFileSystem {
 public:
  InterruptingFileSystem(int nth, std::function<void()> before_sync, bool every = false)
      : nth_(nth), before_sync_(std::move(before_sync)), every_(every) {}
  int Sync(int fd) override {
    ++syncs_;
    if (syncs_ == nth_ || (every_ && syncs_ > nth_)) before_sync_();
    return testing::FaultyFileSystem::Sync(fd);
  }

 private:
  int nth_;
  std::function<void()> before_sync_;
  bool every_;
  int syncs_ = 0;
};

// A game's file layer over the directory that checks intents as a run configured with
// 1234.UPL and the tests' key does.
struct RunFiles {
  RunFiles(const TempDirectory& dir, FileSystem& file_system) : files(dir.path(), file_system) {
    files.CarryIntentChecks(&checks);
  }
  std::string upload_file = "1234.UPL";
  UploadKey key = testing::kTestKey;
  IntentChecks checks{upload_file, key};
  FileLayer files;
};

class SharedChangeTest : public ::testing::Test {
 protected:
  SharedChangeTest() { dir_.Write(kHighScoreFileName, ScoreFileOf({{"ZED", 900}})); }

  // Whatever stands at the lock file's name goes; `replaced`: another file takes it.
  void RemoveLockFile(bool replaced) {
    std::filesystem::remove(dir_.PathOf(kLockFileName));
    if (replaced) dir_.Write(kLockFileName, "");
  }

  TempDirectory dir_;
};

// Under a lock whose file was removed or replaced, no rename or delete is made, and a
// rewrite leaves no temporary file: a change that can start over hears LockLost, any
// other taking of the lock fails with 75.
TEST_F(SharedChangeTest, NothingIsCommittedUnderALostLock) {
  dir_.Write("KUBOLAN.INX", "old\r\n");
  const std::vector<std::pair<const char*, std::function<void(FileLayer&)>>> commits = {
      {"replace", [](FileLayer& f) { f.ReplaceFile("KUBOLAN.INX", "new\r\n"); }},
      {"delete", [](FileLayer& f) { f.DeleteFile("KUBOLAN.INX"); }},
      {"rename", [](FileLayer& f) { f.RenameFile("KUBOLAN.INX", "KUBOLAN.INX.DONE"); }},
      {"move aside", [](FileLayer& f) { f.RenameToFreeName("KUBOLAN.INX", "KUBOLAN.X"); }},
  };
  for (const bool replaced : {false, true}) {
    for (const auto& [what, commit] : commits) {
      SCOPED_TRACE(std::string(what) + (replaced ? ", the lock file replaced" : ""));
      FileLayer files(dir_.path());
      {
        const FileLayer::ChangesStartOver start_over(files);
        const DirectoryLock lock = files.LockDirectory();
        RemoveLockFile(replaced);
        EXPECT_THROW(commit(files), LockLost);
      }
      const DirectoryLock lock = files.LockDirectory();
      RemoveLockFile(replaced);
      try {
        commit(files);
        ADD_FAILURE() << "committed";
      } catch (const GameError& error) {
        EXPECT_EQ(error.value(), ErrorValue::kPathFileAccessError);
        EXPECT_EQ(error.detail(), "KUBOLAN.LCK: removed or replaced while held");
      }
      std::vector<std::string> names = dir_.Names();
      std::erase(names, std::string(kLockFileName));
      EXPECT_EQ(names, (std::vector<std::string>{"KUBOLAN.INX", "KUBOLAN.SCO"}));
      EXPECT_EQ(dir_.Read("KUBOLAN.INX"), "old\r\n");
    }
  }
}

// The lock file is removed right before AL's table would be committed, and BOB's game
// takes a new lock and enters his score: AL's rewrite, read before BOB's, is never
// made; AL's change reads the table again and enters AL after BOB.
TEST_F(SharedChangeTest, AChangeWhoseLockWasLostStartsOverFromItsRead) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    dir_.Write(kHighScoreFileName, ScoreFileOf({{"ZED", 900}}));
    InterruptingFileSystem file_system(1, [&] {
      RemoveLockFile(replaced);
      FileLayer bob(dir_.path());
      EXPECT_TRUE(UpdateHighScores(bob, PaddedName("BOB"), 500));
    });
    FileLayer al(dir_.path(), file_system);
    EXPECT_TRUE(UpdateHighScores(al, PaddedName("AL"), 250));
    EXPECT_EQ(dir_.Read(kHighScoreFileName),
              ScoreFileOf({{"ZED", 900}, {"BOB", 500}, {"AL", 250}}));
    // Two takings of the lock, each with its one rewrite's sync.
    EXPECT_EQ(file_system.calls(testing::FsCall::kLockExclusive), 2);
  }
}

// AL's intent is in place when the lock file is removed, right before his table would
// be committed; the next game to take the lock finishes the intent. AL's game, taking
// the lock again, finds it done: his score is entered, the record appended once.
TEST_F(SharedChangeTest, AnIntentAnotherGameFinishedCountsAsDone) {
  const std::string record =
      BuildUploadRecord(Date{2026, 12, 21}, PaddedName("AL"), 250, testing::kTestKey);
  InterruptingFileSystem file_system(2, [&] {
    RemoveLockFile(false);
    testing::NextGameTakesTheLock(dir_.path());
  });
  RunFiles al(dir_, file_system);
  const FinalScoreEntered entered =
      EnterFinalScore(al.files, PaddedName("AL"), 250, UploadAppend{"1234.UPL", record});
  EXPECT_TRUE(entered.entered);
  EXPECT_EQ(entered.record_number, 1);
  EXPECT_EQ(dir_.Read(kHighScoreFileName), ScoreFileOf({{"ZED", 900}, {"AL", 250}}));
  EXPECT_EQ(dir_.Read("1234.UPL"), record);
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"1234.UPL", "KUBOLAN.LCK", "KUBOLAN.SCO"}));
}

// A lock file removed before every commit, a second apart: the change starts over
// again and again, and gives up as a wait for the lock does, after a minute over all
// its takings (half a minute for a hang-up's save), with nothing changed.
TEST_F(SharedChangeTest, AChangeWaitsItsLimitOnceOverAllItsTakings) {
  for (const int64_t limit : {kLockWaitMs, kHangUpLockWaitMs}) {
    SCOPED_TRACE(limit);
    testing::VirtualClock clock;
    InterruptingFileSystem file_system(
        1,
        [&] {
          RemoveLockFile(false);
          clock.SleepMs(1000);
        },
        true);
    FileLayer al(dir_.path(), file_system, clock);
    const FileLayer::LockWaitLimit wait = al.LimitLockWait(limit);
    try {
      UpdateHighScores(al, PaddedName("AL"), 250);
      ADD_FAILURE() << "entered";
    } catch (const GameError& error) {
      EXPECT_EQ(error.detail(), "KUBOLAN.LCK: held by another game");
    }
    EXPECT_EQ(clock.NowMs(), limit);
    EXPECT_EQ(dir_.Read(kHighScoreFileName), ScoreFileOf({{"ZED", 900}}));
    EXPECT_FALSE(al.HoldsLock());
  }
}

}  // namespace
}  // namespace kubo
