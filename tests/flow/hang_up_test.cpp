// A signal that ends the run, through the real step loop: every end signal (a hang-up,
// a shutdown, Ctrl-C, Ctrl-\) saves a game in play and records a finished one's score,
// with a line below the board; outside a game nothing is kept; once the player chose
// to save, the save is made whatever cuts the pause short; and a second signal while
// the save waits for the lock changes nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/file_system.h"
#include "support/file_text.h"
#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/index_refusing_file_system.h"
#include "support/kept_game.h"
#include "support/quick_game.h"
#include "support/releasing_clock.h"
#include "support/screen_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::AnnIndex;
using testing::FullHighScoreFile;
using testing::IndexRefusingFileSystem;
using testing::kAnnSave;
using testing::PaddedName;
using testing::RowBackgrounds;
using testing::RowForegrounds;
using testing::RowText;
using testing::SaveFiles;
using testing::ScreenRow;
using testing::TestContext;

const std::string kAnnSavedLine =
    "Game of ANN saved as ANN@@220.SAV: it comes back at the next sign-in.";

// The report line below the board, in light grey on black.
void ExpectReportLine(const TestContext& t, std::string_view line) {
  EXPECT_EQ(RowText(t.screen(), 24), ScreenRow(line));
  EXPECT_EQ(RowForegrounds(t.screen(), 24), std::string(80, '7'));
  EXPECT_EQ(RowBackgrounds(t.screen(), 24), std::string(80, '0'));
}

void ExpectNoReportLine(const TestContext& t) {
  EXPECT_EQ(RowText(t.screen(), 24), std::string(80, ' '));
}

class HangUpTest : public ::testing::Test {
 protected:
  HangUpTest() { testing::PrepareGameDirectory(t_.dir); }

  testing::FlowOutcome Run() { return testing::RunWholeFlow(t_); }

  TestContext t_;
};

TEST_F(HangUpTest, EveryEndSignalInPlayKeepsTheGameForTheNextSignIn) {
  struct Case {
    const char* where;
    int signal_number;
    const char* keys;  // after the third turn's first roll
  };
  for (const Case& c :
       {Case{"choosing dice", SIGHUP, "1"}, Case{"the command prompt", SIGTERM, ""},
        Case{"Ctrl-C at the command prompt", SIGINT, ""},
        Case{"Ctrl-\\ choosing dice", SIGQUIT, "2"}, Case{"the quit question", SIGHUP, "q"},
        Case{"the save question", SIGTERM, "qy"}, Case{"Ctrl-C at the save question", SIGINT, "qy"},
        // The list is shown with the high-score file open.
        Case{"the top-players list", SIGHUP, "ty"}, Case{"the instructions", SIGHUP, "i"},
        Case{"Ctrl-C in the instructions", SIGINT, "i"}}) {
    SCOPED_TRACE(c.where);
    TestContext t;
    testing::PrepareGameDirectory(t.dir);
    t.dir.Write("KUBOLAN.INS", "How to play\r\n");
    t.dir.Write("KUBOLAN.SCO", FullHighScoreFile());
    testing::ScriptSignIn(t, "Ann");
    testing::ScriptQuickTurns(t, 2);  // aces 1 and twos 2 of game 1
    t.random.QueueFaces({6, 6, 6, 6, 6});
    t.terminal.Type(c.keys);
    t.random.QueueValue(0);  // the save's number: 0, raised to 220
    t.terminal.Signal(c.signal_number);
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    EXPECT_EQ(outcome.end_status, 128 + c.signal_number) << outcome.Describe();
    testing::ExpectTheKeptGame(t.dir);
    ExpectReportLine(t, kAnnSavedLine);
  }
}

TEST_F(HangUpTest, AfterTheLastBoxTheFinalScoreIsRecordedOnce) {
  struct Case {
    const char* where;
    int signal_number;
    int64_t signal_after_ms;  // from the start of the game-over pause
    bool line;                // whether the signal had file work left to do
  };
  for (const Case& c : {Case{"a hang-up at the game-over pause", SIGHUP, 1000, true},
                        Case{"Ctrl-C at the game-over pause", SIGINT, 1000, true},
                        Case{"Ctrl-\\ at the game-over pause", SIGQUIT, 2999, true},
                        Case{"a hang-up at the top-players offer", SIGHUP, 3500, false},
                        Case{"Ctrl-C at the top-players offer", SIGINT, 3500, false}}) {
    SCOPED_TRACE(c.where);
    TestContext t;
    testing::PrepareGameDirectory(t.dir);
    testing::ScriptSignIn(t, "Player");  // on the roster: an upload record is due
    testing::ScriptQuickGame(t);
    t.terminal.Signal(c.signal_number, c.signal_after_ms);
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    EXPECT_EQ(outcome.end_status, 128 + c.signal_number) << outcome.Describe();
    const std::string scores = t.dir.Read("KUBOLAN.SCO").value_or("");
    EXPECT_TRUE(scores.starts_with(testing::ScoreLine("PLAYER", 600) + testing::EmptyScoreLine()))
        << scores;
    EXPECT_EQ(t.dir.Read("1234.UPL").value_or("").size(), 74u);
    EXPECT_FALSE(t.dir.Exists("KUBOLAN.INX"));
    if (c.line) {
      ExpectReportLine(t, "Game over: final score 600, entered in the high scores.");
    } else {
      ExpectNoReportLine(t);
    }
  }
}

TEST_F(HangUpTest, OutsideAGameNothingIsKept) {
  const std::string old_index = PaddedName("ANN") + ",ANN@@300.SAV,911220\r\n";
  const std::string old_save(39 * 4, ' ');
  struct Case {
    const char* where;
    int signal_number;
    int64_t signal_after_ms;  // from the start of the wait after the script's keys
    std::function<void(TestContext&)> script;
    const char* index;  // the save index after the run, nullptr for none
    const char* save;   // the one save file it names
  };
  const std::vector<Case> cases = {
      {"Ctrl-\\ at the title", SIGQUIT, 0, [](TestContext&) {}, nullptr, nullptr},
      {"the name screen", SIGHUP, 0, [](TestContext& t) { t.terminal.Type("\r"); }, nullptr,
       nullptr},
      {"Ctrl-C at the name screen", SIGINT, 0, [](TestContext& t) { t.terminal.Type("\r"); },
       nullptr, nullptr},
      // The save is still there: the resume has not taken it yet.
      {"the LOADING pause", SIGHUP, 1000,
       [&](TestContext& t) {
         t.dir.Write("KUBOLAN.INX", old_index);
         t.dir.Write("ANN@@300.SAV", old_save);
         testing::ScriptSignIn(t, "Ann");
       },
       old_index.c_str(), "ANN@@300.SAV"},
      {"Ctrl-C after no to saving", SIGINT, 0,
       [](TestContext& t) {
         testing::ScriptSignIn(t, "Ann");
         t.random.QueueFaces({1, 2, 3, 4, 6});
         t.terminal.Type("qyn");  // at the top-players offer
       },
       nullptr, nullptr},
      {"the offer after a save", SIGHUP, 2500,
       [](TestContext& t) {
         testing::ScriptSignIn(t, "Ann");
         t.random.QueueFaces({1, 2, 3, 4, 6});
         t.terminal.Type("qy\r");
         t.random.QueueValue(0.1);  // 99, raised by 220 to 319
       },
       "ANN                           ,ANN@@319.SAV,911221\r\n", "ANN@@319.SAV"},
      {"the play-again question", SIGHUP, 0,
       [](TestContext& t) {
         testing::ScriptSignIn(t, "Ann");
         testing::ScriptQuickGame(t);
         t.terminal.Press(Key('N'), 3500);  // no list
       },
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TestContext t;
    testing::PrepareGameDirectory(t.dir);
    c.script(t);
    t.terminal.Signal(c.signal_number, c.signal_after_ms);
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    EXPECT_EQ(outcome.end_status, 128 + c.signal_number) << outcome.Describe();
    ExpectNoReportLine(t);
    if (c.index == nullptr) {
      EXPECT_FALSE(t.dir.Exists("KUBOLAN.INX"));
      EXPECT_TRUE(SaveFiles(t.dir).empty());
    } else {
      EXPECT_EQ(t.dir.Read("KUBOLAN.INX"), c.index);
      EXPECT_EQ(SaveFiles(t.dir), std::vector<std::string>{c.save});
    }
    if (std::string_view(c.where) == "the LOADING pause") {
      EXPECT_EQ(t.dir.Read("ANN@@300.SAV"), old_save);
    }
  }
}

TEST_F(HangUpTest, ASaveChosenIsMadeWhateverCutsItsPauseShort) {
  for (int signal_number : {SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal_number);
    TestContext t;
    testing::PrepareGameDirectory(t.dir);
    testing::ScriptSignIn(t, "Ann");
    t.random.QueueFaces({1, 2, 3, 4, 6});
    t.terminal.Type("qyy");
    t.random.QueueValue(0);
    t.terminal.Signal(signal_number, 500);  // within "GAME SAVE IN PROGRESS !!"
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    EXPECT_EQ(outcome.end_status, 128 + signal_number) << outcome.Describe();
    EXPECT_EQ(t.dir.Read("KUBOLAN.INX"), AnnIndex());
    EXPECT_EQ(SaveFiles(t.dir), std::vector<std::string>{std::string(kAnnSave)});
    ExpectReportLine(t, kAnnSavedLine);
  }
}

TEST_F(HangUpTest, ASecondCtrlCWhileTheSaveWaitsForTheLockChangesNothing) {
  // Another game takes the lock as the signal comes, and keeps it for five seconds.
  testing::ReleasingClock lock_clock(5000);
  TestContext t(DefaultFileSystem(), &lock_clock);
  testing::PrepareGameDirectory(t.dir);
  testing::ScriptSignIn(t, "Ann");
  testing::ScriptQuickTurns(t, 2);
  t.random.QueueFaces({6, 6, 6, 6, 6});
  t.random.QueueValue(0);
  t.terminal.Signal(SIGINT);
  FileLayer other(t.dir.path());
  std::optional<DirectoryLock> held;
  lock_clock.Releases(held);
  t.terminal.OnWait([&] {
    if (t.terminal.keys_left() == 1 && lock_clock.NowMs() == 0) held.emplace(other.LockDirectory());
  });
  // Noted as the signal handler notes one, a second into the wait; the first Ctrl-C is
  // pending all the while in the real program as well.
  lock_clock.SignalAt(1000, SIGINT);
  EXPECT_EQ(testing::RunWholeFlow(t).end_status, 128 + SIGINT);
  EXPECT_EQ(lock_clock.NowMs(), 5000);
  EXPECT_EQ(t.dir.Read("KUBOLAN.INX"), AnnIndex());
  EXPECT_EQ(SaveFiles(t.dir), std::vector<std::string>{std::string(kAnnSave)});
  ExpectReportLine(t, kAnnSavedLine);
}

// A disk that is full from the moment `when` says so: every write fails.
class FillingFileSystem : public PosixFileSystem {
 public:
  explicit FillingFileSystem(std::function<bool()> when) : when_(std::move(when)) {}
  int64_t Write(int fd, const char* data, std::size_t size) override {
    if (when_()) return -ENOSPC;
    return PosixFileSystem::Write(fd, data, size);
  }

 private:
  std::function<bool()> when_;
};

TEST_F(HangUpTest, AFailedSaveStillEndsAsTheSignalAsksAndSaysWhy) {
  struct Case {
    const char* why;
    bool full_disk;  // otherwise the index may not be written
    const char* line;
  };
  for (const Case& c : {Case{"a full disk", true, "Game NOT saved: Disk full"},
                        Case{"a refused index", false, "Game NOT saved: Permission denied"}}) {
    SCOPED_TRACE(c.why);
    // The disk fills once the signal, the last thing scripted, has come.
    const testing::ScriptedTerminal* terminal = nullptr;
    FillingFileSystem file_system(
        [&] { return terminal != nullptr && terminal->keys_left() == 0; });
    IndexRefusingFileSystem refusing;
    TestContext t(c.full_disk ? static_cast<FileSystem&>(file_system)
                              : static_cast<FileSystem&>(refusing));
    terminal = &t.terminal;
    testing::PrepareGameDirectory(t.dir);
    testing::ScriptSignIn(t, "Ann");
    t.random.QueueFaces({1, 2, 3, 4, 6});
    t.random.QueueValue(0);
    t.terminal.Signal(SIGTERM);
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    EXPECT_EQ(outcome.end_status, 128 + SIGTERM) << outcome.Describe();
    // Not even the save file: a save the index cannot name is removed again.
    EXPECT_TRUE(SaveFiles(t.dir).empty());
    EXPECT_FALSE(t.dir.Exists("KUBOLAN.INX"));
    const std::string line = RowText(t.screen(), 24);
    EXPECT_TRUE(line.starts_with(c.line)) << line;
  }
}

}  // namespace
}  // namespace kubo
