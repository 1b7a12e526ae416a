// The lock of the game directory: the lock file, nesting, two games contending for
// it (two layers in one process: flock on separate open files contends as between
// processes), the wait and the end signals on a virtual clock, and what the
// outermost taking cleans up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/file_layer.h"
#include "files/game_file_names.h"
#include "files/temporary_file.h"
#include "files/text_writer.h"
#include "support/faulty_file_system.h"
#include "support/releasing_clock.h"
#include "support/temp_directory.h"
#include "support/virtual_clock.h"
#include "terminal/terminal.h"

namespace kubo {
namespace {

using testing::FaultyFileSystem;
using testing::FsCall;
using testing::ReleasingClock;
using testing::TempDirectory;
using testing::VirtualClock;

// The failure `body` raises, or nothing.
template <typename Body>
std::optional<GameError> FailureOf(Body&& body) {
  try {
    body();
  } catch (const GameError& error) {
    return error;
  }
  return std::nullopt;
}

// The id of a process that has ended: a child that exited at once and was waited for.
int EndedProcessId() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return static_cast<int>(pid);
}

// Makes the entry `path` (a link itself, not what it points at) last written
// `seconds` ago.
void MakeOld(const std::string& path, int seconds) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class DirectoryLockTest : public ::testing::Test {
 protected:
  TempDirectory dir_;
  FaultyFileSystem faulty_;
  VirtualClock clock_;
  VirtualClock other_clock_;
  FileLayer files_{dir_.path(), faulty_, clock_};
  // Another game in the same directory.
  FileLayer other_{dir_.path(), DefaultFileSystem(), other_clock_};
};

TEST_F(DirectoryLockTest, LockFileIsCreatedEmptyAndNestedLocksOnlyCount) {
  EXPECT_FALSE(files_.HoldsLock());
  {
    DirectoryLock outer = files_.LockDirectory();
    EXPECT_TRUE(files_.HoldsLock());
    {
      DirectoryLock inner = files_.LockDirectory();
      DirectoryLock moved = std::move(inner);
      EXPECT_TRUE(files_.HoldsLock());
    }
    EXPECT_TRUE(files_.HoldsLock()) << "the inner lock gave back the outer one";
    EXPECT_EQ(faulty_.calls(FsCall::kLockExclusive), 1);
    EXPECT_EQ(faulty_.calls(FsCall::kOpen), 1);
  }
  EXPECT_FALSE(files_.HoldsLock());
  EXPECT_EQ(dir_.Read(kLockFileName), "");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{std::string(kLockFileName)});
  // Mode 0660 before the umask: only the directory's owner and group can open it, and
  // so hold it.
  for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{0, 0660}, {002, 0660}, {027, 0640}}) {
    std::filesystem::remove(dir_.PathOf(kLockFileName));
    const mode_t before = umask(mask);
    { DirectoryLock lock = files_.LockDirectory(); }
    umask(before);
    struct stat st {};
    ASSERT_EQ(stat(dir_.PathOf(kLockFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode) << mask;
  }
  // Given back: the other game takes it at once.
  DirectoryLock other = other_.LockDirectory();
  EXPECT_EQ(other_clock_.sleeps(), 0);
}

TEST_F(DirectoryLockTest, AHeldLockIsWaitedForAMinuteThenFailsWith75) {
  DirectoryLock held = other_.LockDirectory();
  const std::optional<GameError> failure = FailureOf([&] { (void)files_.LockDirectory(); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->value(), ErrorValue::kPathFileAccessError);
  EXPECT_EQ(failure->detail(), "KUBOLAN.LCK: held by another game");
  // A player waits a minute, long enough for any other game's file work.
  EXPECT_EQ(clock_.NowMs(), 60000);
  EXPECT_GE(clock_.sleeps(), kLockWaitMs / kLockPollMs);
  EXPECT_FALSE(files_.HoldsLock());
  // The failed wait left no descriptor behind: every open was closed again.
  EXPECT_EQ(faulty_.calls(FsCall::kClose), faulty_.calls(FsCall::kOpen));
}

TEST_F(DirectoryLockTest, ALockGivenBackDuringTheWaitIsTaken) {
  std::optional<DirectoryLock> held(other_.LockDirectory());
  ReleasingClock waiting(held, 1200);
  FileLayer files(dir_.path(), faulty_, waiting);  // this game, waiting on that clock
  DirectoryLock mine = files.LockDirectory();
  EXPECT_TRUE(files.HoldsLock());
  EXPECT_FALSE(other_.HoldsLock());
  EXPECT_GE(waiting.NowMs(), 1200);
  EXPECT_LT(waiting.NowMs(), 1200 + kLockPollMs + 1);
  // And now the other game waits.
  EXPECT_TRUE(FailureOf([&] { (void)other_.LockDirectory(); }).has_value());
}

TEST_F(DirectoryLockTest, AnEndSignalEndsTheWaitUnlessDeferred) {
  DirectoryLock held = other_.LockDirectory();
  clock_.SignalAt(300, 1);  // SIGHUP
  try {
    (void)files_.LockDirectory();
    ADD_FAILURE() << "the wait did not end";
  } catch (const EndRequested& end) {
    EXPECT_EQ(end.exit_status, 129);
  }
  // Noticed within a tenth of a second.
  EXPECT_LE(clock_.NowMs(), 300 + 100);
  EXPECT_FALSE(files_.HoldsLock());

  // The save after a hang-up waits its whole time.
  EndSignalsDeferred deferred = files_.DeferEndSignals();
  const std::optional<GameError> failure = FailureOf([&] { (void)files_.LockDirectory(); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->detail(), "KUBOLAN.LCK: held by another game");
}

// A lock taken on a lock file that was removed while this game waited is no lock: the
// game that came meanwhile holds the new lock file. It is given back and taken again
// on the file that stands at the name now.
TEST_F(DirectoryLockTest, ALockOnARemovedLockFileIsTakenAgain) {
  VirtualClock carols_clock;
  FileLayer carol(dir_.path(), DefaultFileSystem(), carols_clock);  // a third game
  std::optional<DirectoryLock> ann(other_.LockDirectory());
  std::optional<DirectoryLock> carols;
  // While this game waits on the old lock file: it is removed, Carol takes a new one,
  // Ann gives the old one back; at 3 s Carol is done.
  class Scripted : public VirtualClock {
   public:
    explicit Scripted(std::function<void(int64_t)> at) : at_(std::move(at)) {}
    void SleepMs(int64_t ms) override {
      VirtualClock::SleepMs(ms);
      at_(NowMs());
    }

   private:
    std::function<void(int64_t)> at_;
  } clock([&](int64_t now) {
    if (now >= 500 && ann) {
      std::filesystem::remove(dir_.PathOf(kLockFileName));
      carols.emplace(carol.LockDirectory());
      ann.reset();
    }
    if (now >= 3000) carols.reset();
  });
  FileLayer files(dir_.path(), faulty_, clock);  // this game, waiting on that clock
  DirectoryLock mine = files.LockDirectory();
  EXPECT_GE(clock.NowMs(), 3000) << "taken while Carol held the lock";
  EXPECT_FALSE(carols.has_value());
  // Now this game holds the lock file at the name: the others wait.
  EXPECT_TRUE(FailureOf([&] { (void)carol.LockDirectory(); }).has_value());
}

// Ann holds the lock and is writing a file when the lock file is removed (as a clean-up
// of stale locks would): Bob's game then takes a new lock, but Ann's temporary file is
// not his to remove while her process exists, however old it looks. Ann's rewrite ends
// whole.
TEST(DirectoryLockProcessTest, ALiveGamesTemporaryFileIsNoLeftover) {
  TempDirectory dir;
  int ready[2];
  int go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t ann = fork();
  ASSERT_GE(ann, 0);
  if (ann == 0) {
    int status = 1;
    try {
      FileLayer files(dir.path());
      const DirectoryLock lock = files.LockDirectory();
      TemporaryFile temporary(DefaultFileSystem(), "1234.UPL");
      temporary.Create(dir.PathOf("1234.UPL"), 0644);
      temporary.Write("ANN'S RECORD, ");
      char byte = 'r';
      if (write(ready[1], &byte, 1) == 1 && read(go[0], &byte, 1) == 1) {
        temporary.Write("WHOLE");
        temporary.PutInPlace(dir.PathOf("1234.UPL"));
        status = 0;
      }
    } catch (...) {
    }
    _exit(status);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  std::vector<std::string> names = dir.Names();
  std::erase(names, std::string(kLockFileName));
  ASSERT_EQ(names.size(), 1u);
  const std::string anns_file = names[0];
  EXPECT_TRUE(IsTemporaryName(anns_file)) << anns_file;
  MakeOld(dir.PathOf(anns_file), 600);

  std::filesystem::remove(dir.PathOf(kLockFileName));
  {
    FileLayer bob(dir.path());
    const DirectoryLock lock = bob.LockDirectory();
    EXPECT_TRUE(dir.Exists(anns_file)) << "Bob removed Ann's file";
  }
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(ann, &status, 0), ann);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(dir.Read("1234.UPL"), "ANN'S RECORD, WHOLE");

  // Once her process is gone and its file a minute old, a leftover is removed.
  dir.Write(anns_file, "half");
  MakeOld(dir.PathOf(anns_file), 600);
  {
    FileLayer bob(dir.path());
    const DirectoryLock lock = bob.LockDirectory();
  }
  EXPECT_FALSE(dir.Exists(anns_file));
}

TEST_F(DirectoryLockTest, ALinkOrAnythingButARegularFileAtTheLockFails) {
  dir_.Write("outside", "");
  ASSERT_EQ(symlink(dir_.PathOf("outside").c_str(), dir_.PathOf(kLockFileName).c_str()), 0);
  std::optional<GameError> failure = FailureOf([&] { (void)files_.LockDirectory(); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->value(), ErrorValue::kPathFileAccessError);
  EXPECT_EQ(failure->detail(), "KUBOLAN.LCK: a link, not a regular file");

  // A dangling link is not followed to create its target either.
  std::filesystem::remove(dir_.PathOf(kLockFileName));
  ASSERT_EQ(symlink(dir_.PathOf("made").c_str(), dir_.PathOf(kLockFileName).c_str()), 0);
  EXPECT_TRUE(FailureOf([&] { (void)files_.LockDirectory(); }).has_value());
  EXPECT_FALSE(dir_.Exists("made"));

  std::filesystem::remove(dir_.PathOf(kLockFileName));
  std::filesystem::create_directory(dir_.PathOf(kLockFileName));
  failure = FailureOf([&] { (void)files_.LockDirectory(); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->value(), ErrorValue::kPathFileAccessError);
  EXPECT_EQ(failure->detail(), "KUBOLAN.LCK: not a regular file");
  EXPECT_FALSE(files_.HoldsLock());
}

TEST_F(DirectoryLockTest, FailuresOfTheLockCallsAreReported) {
  faulty_.Fail(FsCall::kLockExclusive, ENOLCK);
  EXPECT_TRUE(FailureOf([&] { (void)files_.LockDirectory(); }).has_value());
  faulty_.Fail(FsCall::kStat, EIO);
  EXPECT_EQ(FailureOf([&] { (void)files_.LockDirectory(); })->value(), ErrorValue::kDeviceIoError);
  faulty_.Fail(FsCall::kOpen, EACCES);
  EXPECT_EQ(FailureOf([&] { (void)files_.LockDirectory(); })->detail(),
            "KUBOLAN.LCK: Permission denied");
  EXPECT_FALSE(files_.HoldsLock());
  EXPECT_EQ(faulty_.calls(FsCall::kClose), 2);  // the two that opened
  // An interrupted flock is simply made again.
  faulty_.Fail(FsCall::kLockExclusive, EINTR);
  DirectoryLock lock = files_.LockDirectory();
  EXPECT_TRUE(files_.HoldsLock());
}

TEST_F(DirectoryLockTest, OutermostTakingRemovesLeftoversOfEndedRunsOnly) {
  const std::string ended = std::to_string(EndedProcessId());
  const std::string alive = std::to_string(getpid());
  // Left by a run that has ended, a minute or more ago.
  const std::vector<std::string> leftovers = {
      "KUBOLAN.SCO.kubo-" + ended + "-0123456789abcdef",
      "KUBOLAN.INX.kubo-" + ended + "-ffffffffffffffff",
      "AL@@@457.SAV.kubo-" + ended + "-00000000000000a0",
  };
  for (const std::string& name : leftovers) dir_.Write(name, "half");
  // A planted link of the pattern goes too, and not what it points at.
  dir_.Write("outside", "keep");
  const std::string link = "1234.UPL.kubo-" + ended + "-0000000000000001";
  ASSERT_EQ(symlink(dir_.PathOf("outside").c_str(), dir_.PathOf(link).c_str()), 0);
  // A directory of the pattern cannot be removed: it stays, and blocks nothing.
  const std::string directory = "1234.UPL.kubo-" + ended + "-0000000000000002";
  std::filesystem::create_directory(dir_.PathOf(directory));
  std::vector<std::string> kept = {
      // The file of a run that is still there, however old: it may be writing it now.
      "KUBOLAN.SCO.kubo-" + alive + "-0123456789abcdef",
      // Process 1 always exists.
      "KUBOLAN.INX.kubo-1-0123456789abcdef",
      "KUBOLAN.SCO",
      "KUBOLAN.SCO.kubo-new",
      "KUBOLAN.SCO.kubo-" + ended + "-0123456789ABCDEF",
      "KUBOLAN.SCO.kubo-" + ended + "-0123456789abcde",
      "KUBOLAN.SCO.kubo--0123456789abcdef",
      ".kubo-" + ended + "-0123456789abcdef",
      "X.kubo-12345678901-0123456789abcdef",
  };
  for (const std::string& name : kept) dir_.Write(name, "mine");
  for (const std::string& name : leftovers) MakeOld(dir_.PathOf(name), 60);
  for (const std::string& name : kept) MakeOld(dir_.PathOf(name), 3600);
  MakeOld(dir_.PathOf(link), 61);
  MakeOld(dir_.PathOf(directory), 61);
  // An ended run's file written less than a minute ago is not taken for a leftover yet.
  const std::string young = "KUBOLAN.SCO.kubo-" + ended + "-000000000000beef";
  dir_.Write(young, "half");
  MakeOld(dir_.PathOf(young), 50);
  kept.push_back(young);

  {
    DirectoryLock lock = files_.LockDirectory();
    // Only the outermost taking looks: a leftover made now stays until the next one.
    dir_.Write(leftovers[0], "half");
    MakeOld(dir_.PathOf(leftovers[0]), 120);
    DirectoryLock inner = files_.LockDirectory();
  }
  std::vector<std::string> expected = kept;
  expected.push_back(leftovers[0]);
  expected.push_back(directory);
  expected.push_back(std::string(kLockFileName));
  expected.push_back("outside");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir_.Names(), expected);
  EXPECT_EQ(dir_.Read("outside"), "keep");

  // A directory that cannot be listed has nothing to remove; the lock is had.
  faulty_.Fail(FsCall::kListDirectory, EACCES);
  DirectoryLock lock = files_.LockDirectory();
  EXPECT_TRUE(dir_.Exists(leftovers[0]));
}

TEST_F(DirectoryLockTest, TheRewritesOfThisRunAreNoLeftovers) {
  {
    DirectoryLock lock = files_.LockDirectory();
    files_.ReplaceFile("KUBOLAN.SCO", "new");
    DirectoryLock inner = files_.LockDirectory();
  }
  { DirectoryLock lock = files_.LockDirectory(); }
  EXPECT_EQ(dir_.Read("KUBOLAN.SCO"), "new");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"KUBOLAN.LCK", "KUBOLAN.SCO"}));
}

// Eight processes each add one to a counter file twenty times, every read-modify-write
// under the lock: no addition is lost and no temporary file is left. A process that
// waits out the lock's whole minute (a loaded machine) tries again.
TEST(DirectoryLockStressTest, EightProcessesLoseNoUpdate) {
  TempDirectory dir;
  dir.Write("COUNT.TXT", " 0 \r\n");
  constexpr int kProcesses = 8;
  constexpr int kRounds = 20;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int status = 0;
      try {
        FileLayer files(dir.path());
        for (int round = 0; round < kRounds; ++round) {
          for (;;) {
            try {
              DirectoryLock lock = files.LockDirectory();
              const double count = files.OpenForInput("COUNT.TXT").ReadNumberItem();
              files.CloseAll();
              TextWriter writer;
              writer.WriteNumberItem(count + 1);
              writer.EndLine();
              files.ReplaceFile("COUNT.TXT", writer.text());
              break;
            } catch (const GameError& error) {
              if (error.detail() != "KUBOLAN.LCK: held by another game") throw;
            }
          }
        }
      } catch (...) {
        status = 1;
      }
      _exit(status);
    }
    children.push_back(pid);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process failed";
  }
  EXPECT_EQ(dir.Read("COUNT.TXT"), " " + std::to_string(kProcesses * kRounds) + " \r\n");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"COUNT.TXT", std::string(kLockFileName)}));
}

}  // namespace
}  // namespace kubo
