// Another game holding the directory's lock when this one must write: after a second
// row 24 says that the game waits, and is as it was again once the lock comes. A
// player waits up to a minute; if the lock still does not come, the error screen names
// the lock file and says what was not written. A hang-up's save waits half a minute.
// All on the virtual clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/game_file_names.h"
#include "flow/error_screen.h"
#include "flow/game_end.h"
#include "flow/keep_game.h"
#include "flow/name_entry.h"
#include "flow/quit_dialog.h"
#include "rules/sheet.h"
#include "support/file_text.h"
#include "support/releasing_clock.h"
#include "support/screen_text.h"
#include "support/test_context.h"
#include "support/virtual_clock.h"

namespace kubo {
namespace {

using testing::ReleasingClock;
using testing::RowText;
using testing::ScreenRow;
using testing::TestContext;

constexpr std::string_view kWaitLine = "Waiting for another game to finish with the files...";

class LockWaitTest : public ::testing::Test {
 protected:
  LockWaitTest() {
    t_.flow.failure_handling = FailureHandling::kErrorScreen;
    t_.dir.Write(kHighScoreFileName, testing::ScoreFileOf({}));
    t_.flow.run.player_name = PlayerNameOf("ANN");
    ResetSheet(t_.flow.game);
    t_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1) = 3;
    t_.terminal.KeepHistory();
  }

  // How many screens sent to the terminal showed the wait line on row 24.
  int ScreensWithTheWaitLine() const {
    int count = 0;
    for (const Screen& screen : t_.terminal.history()) {
      count += RowText(screen, 24) == ScreenRow(kWaitLine) ? 1 : 0;
    }
    return count;
  }
  // The failure `body` raises; none is a test failure.
  template <typename Body>
  GameError FailureOf(Body&& body) {
    try {
      body();
    } catch (const GameError& error) {
      return error;
    }
    ADD_FAILURE() << "no failure";
    return GameError(ErrorValue{});
  }

  TestContext t_;
  FileLayer other_{t_.dir.path()};  // another game of the directory
};

TEST_F(LockWaitTest, AFinishedGameWaitsAMinuteThenSaysItsScoreWasNotRecorded) {
  for (GameColumn game : kGameColumns) {
    for (Category category : kCategories) t_.flow.game.score_sheet.Box(category, game) = 1;
  }
  t_.flow.game_progress = GameProgress::kScoreToRecord;
  const DirectoryLock held = other_.LockDirectory();
  const GameError failure = FailureOf([&] {
    CheckGameOver(t_.console, t_.files, t_.dates, t_.flow.run.player_name, t_.flow.run.contest,
                  t_.flow.game, t_.flow.game_progress);
  });
  // The three seconds of "THE GAME IS OVER !!", then the minute's wait.
  EXPECT_EQ(t_.clock.NowMs(), 3000 + 60000);
  EXPECT_EQ(ScreensWithTheWaitLine(), 1);
  EXPECT_EQ(RowText(t_.screen(), 24), ScreenRow("")) << "the line was not cleared";
  EXPECT_EQ(
      ReportFailure(t_.console, t_.files, t_.flow.failure_handling, t_.flow.game_progress, failure),
      kFailureExitStatus);
  EXPECT_EQ(RowText(t_.screen(), 5), ScreenRow("The Error value is          : 75 ", 23));
  EXPECT_EQ(RowText(t_.screen(), 21),
            ScreenRow("KUBOLAN.LCK: held by another game; run kubolan --check-files", 20));
  EXPECT_EQ(RowText(t_.screen(), 22), ScreenRow("The final score was NOT recorded.", 20));
  EXPECT_EQ(t_.dir.Read(kHighScoreFileName), testing::ScoreFileOf({}));
}

TEST_F(LockWaitTest, ASaveWaitsAMinuteThenSaysTheGameWasNotSaved) {
  t_.flow.game_progress = GameProgress::kInPlay;
  const DirectoryLock held = other_.LockDirectory();
  t_.terminal.Type("yy");
  const GameError failure = FailureOf([&] {
    QuitDialog(t_.console, t_.files, t_.random, t_.dates, t_.flow.run.player_name, t_.flow.game,
               t_.flow.game_progress);
  });
  EXPECT_EQ(t_.clock.NowMs(), 2000 + 60000);
  EXPECT_EQ(
      ReportFailure(t_.console, t_.files, t_.flow.failure_handling, t_.flow.game_progress, failure),
      kFailureExitStatus);
  EXPECT_EQ(RowText(t_.screen(), 21),
            ScreenRow("KUBOLAN.LCK: held by another game; run kubolan --check-files", 20));
  EXPECT_EQ(RowText(t_.screen(), 22), ScreenRow("The game was NOT saved.", 20));
  EXPECT_FALSE(t_.dir.Exists(kSaveIndexFileName));
}

TEST_F(LockWaitTest, TheLineComesAfterASecondAndGoesWithTheWait) {
  struct Case {
    int64_t released_ms;
    int screens_with_line;
  };
  for (const Case& c : {Case{900, 0}, Case{2500, 1}}) {
    SCOPED_TRACE(c.released_ms);
    ReleasingClock clock(c.released_ms);
    TestContext t(DefaultFileSystem(), &clock);
    t.flow.run.player_name = PlayerNameOf("ANN");
    ResetSheet(t.flow.game);
    t.terminal.KeepHistory();
    // Something of the screen's own on row 24, to be put back as it was.
    t.console.PrintAt("row 24", Colours{14, 1}, 24, 30);
    FileLayer other(t.dir.path());
    std::optional<DirectoryLock> held(other.LockDirectory());
    clock.Releases(held);
    t.terminal.Type("yy");
    t.random.QueueValue(0.5);  // the save file's number
    EXPECT_EQ(QuitDialog(t.console, t.files, t.random, t.dates, t.flow.run.player_name, t.flow.game,
                         t.flow.game_progress)
                  .next,
              Step::kAfterGame);
    EXPECT_GE(clock.NowMs(), c.released_ms);
    int shown = 0;
    for (const Screen& screen : t.terminal.history()) {
      shown += RowText(screen, 24) == ScreenRow(kWaitLine) ? 1 : 0;
    }
    EXPECT_EQ(shown, c.screens_with_line);
    EXPECT_EQ(RowText(t.screen(), 24), ScreenRow("row 24", 30));
    EXPECT_EQ(t.screen().At(24, 30).colours, (Colours{14, 1}));
    EXPECT_TRUE(t.dir.Exists(kSaveIndexFileName)) << "not saved";
  }
}

TEST_F(LockWaitTest, AHangUpsSaveWaitsHalfAMinute) {
  t_.flow.game_progress = GameProgress::kInPlay;
  const DirectoryLock held = other_.LockDirectory();
  KeepGameAtEnd(t_.services, t_.flow.run.player_name, t_.flow.run.contest, t_.flow.game,
                t_.flow.game_progress);
  EXPECT_EQ(t_.clock.NowMs(), 30000);
  EXPECT_TRUE(RowText(t_.screen(), 24)
                  .starts_with("Game NOT saved: Path/File access error (KUBOLAN.LCK: held by "
                               "another game)"))
      << RowText(t_.screen(), 24);
  EXPECT_FALSE(t_.dir.Exists(kSaveIndexFileName));
  // The limit was the hang-up's alone: a player's next wait is a minute again.
  EXPECT_THROW((void)t_.files.LockDirectory(), GameError);
  EXPECT_EQ(t_.clock.NowMs(), 30000 + 60000);
}

}  // namespace
}  // namespace kubo
