// A failure in the middle of a game, through the real step loop: the game is saved as a
// hang-up saves it, as it stood before the failed step, and the error screen says so on
// the first free row below the apology, or why the save failed; that save is tried once.
// A failure of the player's own save, one before a resume has taken its save and one
// after the last box save nothing.
#include "flow/keep_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random_source.h"
#include "files/file_system.h"
#include "flow/error_screen.h"
#include "flow/name_entry.h"
#include "rules/sheet.h"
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

using testing::AnnTwoTurnsSave;
using testing::IndexRefusingFileSystem;
using testing::PaddedName;
using testing::RowBackgrounds;
using testing::RowForegrounds;
using testing::RowText;
using testing::SaveFiles;
using testing::ScreenRow;
using testing::TestContext;

constexpr std::string_view kAnnSaved = "The game was saved as ANN@@220.SAV.";
constexpr std::string_view kInstructionsMissing = "KUBOLAN.INS: No such file or directory";

const std::string kOldIndex = PaddedName("ANN") + ",ANN@@300.SAV,911220\r\n";

// The error screen's section and value, and its rows 21 to 23 ("" for a blank row).
void ExpectErrorScreen(const TestContext& t, const testing::FlowOutcome& outcome,
                       std::string_view location, std::string_view value,
                       const std::vector<std::string_view>& rows_from_21) {
  ASSERT_TRUE(outcome.failure.has_value()) << outcome.Describe();
  EXPECT_EQ(RowText(t.screen(), 3),
            ScreenRow("An Error has occured at LINE: " + std::string(location) + " ", 23));
  EXPECT_EQ(RowText(t.screen(), 5),
            ScreenRow("The Error value is          : " + std::string(value) + " ", 23));
  for (int row = 21; row <= 23; ++row) {
    const std::string_view text =
        row - 21 < static_cast<int>(rows_from_21.size()) ? rows_from_21[row - 21] : "";
    EXPECT_EQ(RowText(t.screen(), row), text.empty() ? ScreenRow("") : ScreenRow(text, 20))
        << "row " << row;
  }
}

TEST(KeepGameTest, AFailureInPlayKeepsTheGameForTheNextSignIn) {
  struct Case {
    const char* what;
    bool resumed;          // ANN's two turns come from a save, else they are played
    const char* keys;      // then, at the third turn's command prompt
    const char* fail_at;   // the screen whose sending fails, nullptr for none
    const char* location;  // of the failure
    const char* value;
    std::vector<std::string_view> rows_from_21;
  };
  const std::vector<Case> cases = {
      {"the instructions file missing",
       false,
       "i",
       nullptr,
       "999",
       "53",
       {kInstructionsMissing, kAnnSaved}},
      {"the same in a resumed game",
       true,
       "i",
       nullptr,
       "999",
       "53",
       {kInstructionsMissing, kAnnSaved}},
      // A failure of no file: the save's line is the first below the apology.
      {"the terminal failing while dice are chosen",
       false,
       "2",
       "Change Which Dice?",
       "10000",
       "57",
       {kAnnSaved}},
      {"the terminal failing after yes to saving",
       false,
       "qyy",
       "GAME SAVE IN PROGRESS",
       "999",
       "57",
       {kAnnSaved}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestContext t;
    testing::PrepareGameDirectory(t.dir);
    testing::ScriptSignIn(t, "Ann");
    if (c.resumed) {
      t.dir.Write("KUBOLAN.INX", kOldIndex);
      t.dir.Write("ANN@@300.SAV", AnnTwoTurnsSave());
    } else {
      testing::ScriptQuickTurns(t, 2);
    }
    t.random.QueueFaces({6, 6, 6, 6, 6});
    t.terminal.Type(c.keys);
    if (c.fail_at != nullptr) t.terminal.FailPresentShowing(c.fail_at);
    t.random.QueueValue(0);  // the save's number: 0, raised to 220
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    ExpectErrorScreen(t, outcome, c.location, c.value, c.rows_from_21);
    testing::ExpectTheKeptGame(t.dir);
  }
}

// Memory runs out at the first draw of the dice; later draws give 0.
class FirstRollFailing : public RandomSource {
 public:
  double Next() override {
    if (!failed_) {
      failed_ = true;
      throw std::bad_alloc();
    }
    return 0;
  }

 private:
  bool failed_ = false;
};

TEST(KeepGameTest, AResumedGameIsKeptFromTheMomentItsSaveIsTaken) {
  TestContext t;
  testing::PrepareGameDirectory(t.dir);
  t.dir.Write("KUBOLAN.INX", kOldIndex);
  t.dir.Write("ANN@@300.SAV", AnnTwoTurnsSave());
  FirstRollFailing random;
  testing::TestGame failing_run(t.console, random, t.dates, t.dir.path());
  testing::ScriptSignIn(t, "Ann");
  const testing::FlowOutcome outcome = testing::RunWholeFlow(failing_run);
  ExpectErrorScreen(t, outcome, "20", "7", {kAnnSaved});
  testing::ExpectTheKeptGame(t.dir);
}

TEST(KeepGameTest, AFailedSaveIsReportedAndNeverTriedAgain) {
  struct Case {
    const char* what;
    const char* keys;  // at the first command prompt
    const char* value;
    std::vector<std::string_view> rows_from_21;
  };
  const std::vector<Case> cases = {
      // The save a failure makes fails in turn: the screen says why, over the rows left.
      {"the failure's save",
       "i",
       "53",
       {kInstructionsMissing,
        "The game was NOT saved: Permission denied (KUBOLAN.INX:", "Permission denied)"}},
      // The player's own save fails: that failure is the one reported, as ever.
      {"the player's save",
       "qyy",
       "70",
       {"KUBOLAN.INX: Permission denied; run kubolan --check-files"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IndexRefusingFileSystem refusing;
    TestContext t(refusing);
    testing::PrepareGameDirectory(t.dir);
    testing::ScriptSignIn(t, "Ann");
    t.random.QueueFaces({1, 2, 3, 4, 6});
    t.terminal.Type(c.keys);
    t.random.QueueValue(0);
    t.random.QueueValue(0);  // for a second try, which must not come
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    ExpectErrorScreen(t, outcome, "999", c.value, c.rows_from_21);
    EXPECT_EQ(refusing.refused(), 1);
    EXPECT_TRUE(SaveFiles(t.dir).empty());
    EXPECT_FALSE(t.dir.Exists("KUBOLAN.INX"));
  }
}

TEST(KeepGameTest, AFailureBeforeAResumeTookItsSaveSavesNothing) {
  const std::string no_open_box = testing::FullSaveFileText(" 3", {" 0 ", " 4 "});
  enum class Fault { kDamagedSave, kIndexRefused, kLockHeld };
  struct Case {
    const char* what;
    Fault fault;
    const char* value;
    std::string_view row_21;
  };
  const std::vector<Case> cases = {
      {"a damaged save", Fault::kDamagedSave, "5", "ANN@@300.SAV: no box of the game is open"},
      {"the index not rewritten", Fault::kIndexRefused, "70",
       "KUBOLAN.INX: Permission denied; run kubolan --check-files"},
      // Taken by another game during the LOADING pause, and kept.
      {"the lock held", Fault::kLockHeld, "75",
       "KUBOLAN.LCK: held by another game; run kubolan --check-files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IndexRefusingFileSystem refusing;
    TestContext t(c.fault == Fault::kIndexRefused ? static_cast<FileSystem&>(refusing)
                                                  : DefaultFileSystem());
    testing::PrepareGameDirectory(t.dir);
    const std::string save = c.fault == Fault::kDamagedSave ? no_open_box : AnnTwoTurnsSave();
    t.dir.Write("KUBOLAN.INX", kOldIndex);
    t.dir.Write("ANN@@300.SAV", save);
    FileLayer other(t.dir.path());
    std::optional<DirectoryLock> held;
    if (c.fault == Fault::kLockHeld) {
      t.terminal.OnWait([&] {
        if (t.terminal.keys_left() == 0 && !held) held.emplace(other.LockDirectory());
      });
    }
    testing::ScriptSignIn(t, "Ann");
    t.random.QueueValue(0);
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    ExpectErrorScreen(t, outcome, "999", c.value, {c.row_21});
    // The save is still there, as it was, and no other was made.
    EXPECT_EQ(t.dir.Read("KUBOLAN.INX"), kOldIndex);
    EXPECT_EQ(t.dir.Read("ANN@@300.SAV"), save);
    EXPECT_EQ(SaveFiles(t.dir), std::vector<std::string>{"ANN@@300.SAV"});
    EXPECT_FALSE(testing::SaveLeftPending(t.dir));
  }
}

TEST(KeepGameTest, AFailureAfterTheLastBoxSavesNothing) {
  TestContext t;
  testing::PrepareGameDirectory(t.dir);
  testing::ScriptSignIn(t, "Ann");
  testing::ScriptQuickGame(t);
  t.terminal.FailPresentShowing("THE GAME IS OVER");
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
  ExpectErrorScreen(t, outcome, "20", "57", {});
  EXPECT_TRUE(SaveFiles(t.dir).empty());
  EXPECT_FALSE(t.dir.Exists("KUBOLAN.INX"));
}

// The save a failure makes, on its own: the game as it stood before the failed step,
// drawn nothing of and no colour set, even when it waits for another game's lock (whose
// line below the board is put back as it was).
TEST(KeepGameTest, TheFailuresSaveKeepsTheGameBeforeTheStepAndTheColoursLastSet) {
  testing::ReleasingClock lock_clock(2500);
  TestContext t(DefaultFileSystem(), &lock_clock);
  testing::PrepareGameDirectory(t.dir);
  t.flow.failure_handling = FailureHandling::kErrorScreen;
  t.flow.run.player_name = PlayerNameOf("ANN");
  t.flow.game_progress = GameProgress::kInPlay;
  ResetSheet(t.flow.game);
  t.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1) = 1;
  t.flow.game.score_sheet.Box(Category::kTwos, GameColumn::kGame1) = 2;
  const GameState before_step = t.flow.game;
  t.flow.game.score_sheet.Box(Category::kThrees, GameColumn::kGame1) =
      3;  // the failed step's, half entered
  t.console.PrintAt("board", Colours{14, 1}, 12, 40);

  FileLayer other(t.dir.path());
  std::optional<DirectoryLock> held(other.LockDirectory());
  lock_clock.Releases(held);
  t.random.QueueValue(0);
  GameError failure(ErrorValue::kFileNotFound, "KUBOLAN.INS", "No such file or directory");
  failure.RecordLocation(999);
  KeepGameAtFailure(t.services, t.flow.run.player_name, t.flow.run.contest, t.flow.game,
                    t.flow.game_progress, failure, before_step);
  EXPECT_EQ(failure.outcome(), kAnnSaved);
  EXPECT_EQ(t.flow.game_progress, GameProgress::kNone);
  EXPECT_EQ(t.screen().current_colours(), (Colours{14, 1}));

  ReportFailure(t.console, t.files, t.flow.failure_handling, t.flow.game_progress, failure);
  EXPECT_EQ(RowText(t.screen(), 21), ScreenRow(kInstructionsMissing, 20));
  EXPECT_EQ(RowText(t.screen(), 22), ScreenRow(kAnnSaved, 20));
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(RowForegrounds(t.screen(), row), std::string(kScreenColumns, 'E')) << "row " << row;
    EXPECT_EQ(RowBackgrounds(t.screen(), row), std::string(kScreenColumns, '1')) << "row " << row;
  }
  // Threes stay open: nothing of the failed step was kept.
  testing::ExpectTheKeptGame(t.dir);
}

}  // namespace
}  // namespace kubo
