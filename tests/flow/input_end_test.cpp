// The end of the keyboard input through the real step loop: in the middle of a game
// it saves the game as a hang-up does, then fails as ever (57 at LINE 10000) with a
// line naming the save, or why it failed; the save keeps the game for the next
// sign-in. Outside a game it ends the run as before and keeps nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_text.h"
#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/index_refusing_file_system.h"
#include "support/kept_game.h"
#include "support/quick_game.h"
#include "support/screen_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::AnnIndex;
using testing::FullHighScoreFile;
using testing::IndexRefusingFileSystem;
using testing::kAnnSave;
using testing::PaddedName;
using testing::RowText;
using testing::SaveFiles;
using testing::ScreenRow;
using testing::TempDirectory;
using testing::TestContext;

// The error screen of the end of the keyboard input: 57 at LINE 10000, and from row 21
// the rows below the apology (blank ones too).
void ExpectInputEndScreen(const TestContext& t, const testing::FlowOutcome& outcome,
                          const std::vector<std::string_view>& rows_from_21) {
  ASSERT_TRUE(outcome.failure.has_value()) << outcome.Describe();
  EXPECT_EQ(outcome.failure->value(), ErrorValue::kDeviceIoError);
  EXPECT_EQ(outcome.failure->location(), 10000);
  EXPECT_EQ(RowText(t.screen(), 3), ScreenRow("An Error has occured at LINE: 10000 ", 23));
  EXPECT_EQ(RowText(t.screen(), 5), ScreenRow("The Error value is          : 57 ", 23));
  for (std::size_t i = 0; i < rows_from_21.size(); ++i) {
    const int row = 21 + static_cast<int>(i);
    const std::string_view text = rows_from_21[i];
    EXPECT_EQ(RowText(t.screen(), row), text.empty() ? ScreenRow("") : ScreenRow(text, 20))
        << "row " << row;
  }
}

// Scripts ANN's sign-in and two quick turns; the third turn rolls five sixes.
void ScriptTwoTurns(TestContext& t) {
  testing::PrepareGameDirectory(t.dir);
  testing::ScriptSignIn(t, "Ann");
  testing::ScriptQuickTurns(t, 2);  // aces 1 and twos 2 of game 1
  t.random.QueueFaces({6, 6, 6, 6, 6});
}

TEST(InputEndTest, InPlayTheGameIsKeptForTheNextSignIn) {
  struct Case {
    const char* where;
    const char* keys;  // after the third turn's first roll
  };
  for (const Case& c : {Case{"the command prompt", ""}, Case{"choosing dice", "2"},
                        Case{"the quit question", "q"}, Case{"the save question", "qy"},
                        // The list is shown with the high-score file open.
                        Case{"the top-players list", "ty"}, Case{"the instructions", "i"}}) {
    SCOPED_TRACE(c.where);
    TestContext t;
    ScriptTwoTurns(t);
    t.dir.Write("KUBOLAN.INS", "How to play\r\n");
    t.dir.Write("KUBOLAN.SCO", FullHighScoreFile());
    t.terminal.Type(c.keys);
    t.random.QueueValue(0);  // the save's number: 0, raised to 220
    t.terminal.EndInput();
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    ExpectInputEndScreen(t, outcome, {"keyboard input ended; game saved as ANN@@220.SAV", ""});
    testing::ExpectTheKeptGame(t.dir);
  }
}

TEST(InputEndTest, AFailedSaveSaysWhyOverTheRowsBelow) {
  // The directory refuses a new index: its temporary file cannot be made.
  IndexRefusingFileSystem refusing;
  TestContext t(refusing);
  ScriptTwoTurns(t);
  t.random.QueueValue(0);
  t.terminal.EndInput();
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
  ExpectInputEndScreen(t, outcome,
                       {"keyboard input ended; game NOT saved: Permission denied",
                        "(KUBOLAN.INX: Permission denied)", ""});
  EXPECT_TRUE(SaveFiles(t.dir).empty());
  EXPECT_FALSE(t.dir.Exists("KUBOLAN.INX"));
}

TEST(InputEndTest, OutsideAGameNothingIsKeptAndTheFailureIsAsBefore) {
  const std::string index_after_save = PaddedName("ANN") + ",ANN@@319.SAV,911221\r\n";
  struct Case {
    const char* where;
    std::function<void(TestContext&)> script;
    const char* index;  // the save index after the run, nullptr for none
  };
  const std::vector<Case> cases = {
      {"the offer after a save",
       [](TestContext& t) {
         testing::ScriptSignIn(t, "Ann");
         t.random.QueueFaces({1, 2, 3, 4, 6});
         t.terminal.Type("qyy");
         t.random.QueueValue(0.1);  // 99, raised by 220 to 319
       },
       index_after_save.c_str()},
      {"the play-again question",
       [](TestContext& t) {
         testing::ScriptSignIn(t, "Ann");
         testing::ScriptQuickGame(t);
         t.terminal.Press(Key('N'), 3500);  // no list
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TestContext t;
    testing::PrepareGameDirectory(t.dir);
    c.script(t);
    t.terminal.EndInput();
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    ExpectInputEndScreen(t, outcome, {"", "", "", ""});
    if (c.index != nullptr) {
      EXPECT_EQ(t.dir.Read("KUBOLAN.INX"), c.index);
      EXPECT_EQ(SaveFiles(t.dir), std::vector<std::string>{"ANN@@319.SAV"});
    } else {
      EXPECT_FALSE(t.dir.Exists("KUBOLAN.INX"));
      EXPECT_TRUE(SaveFiles(t.dir).empty());
    }
  }

  // Before sign-in: the short report, as ever.
  TestContext t;
  testing::PrepareGameDirectory(t.dir);
  t.terminal.Type("\r");
  t.terminal.EndInput();
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
  ASSERT_TRUE(outcome.failure.has_value()) << outcome.Describe();
  EXPECT_EQ(outcome.failure->value(), ErrorValue::kDeviceIoError);
  EXPECT_FALSE(t.dir.Exists("KUBOLAN.SCO"));
  std::vector<std::string> rows = testing::ScreenRows(t.screen());
  const auto report = std::find(rows.begin(), rows.end(),
                                ScreenRow("KUBOLANDIA has stopped: Device I/O error "
                                          "(error 57 at LINE 999)"));
  ASSERT_NE(report, rows.end());
  ASSERT_NE(report + 1, rows.end());
  EXPECT_EQ(report[1], ScreenRow("the end of the keyboard input"));
}

}  // namespace
}  // namespace kubo
