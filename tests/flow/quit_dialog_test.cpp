// The quit and save dialog in the message panel, through the real step loop: its
// questions as whole panel rows with their colours, the answers, the pause of the
// save, and a finished game passing straight through.
#include "flow/quit_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_text.h"
#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/picture.h"
#include "support/quick_game.h"
#include "support/screen_history.h"
#include "support/screen_text.h"
#include "support/test_context.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

using testing::FirstShowing;
using testing::LastShowing;
using testing::RowBackgrounds;
using testing::RowForegrounds;
using testing::RowText;
using testing::ScoreFileOf;
using testing::TestContext;

constexpr std::string_view kCommandPrompt = "Change How Many Dice?: ";
constexpr std::string_view kQuitQuestion = "Are  You  Sure  You";
constexpr std::string_view kSaveQuestion = "Want to  Save  This  Game";

// The message panel (rows 13 to 15, columns 35 to 63): its text, foregrounds and
// backgrounds, one string of 29 per row.
struct Panel {
  std::vector<std::string> text, foregrounds, backgrounds;
};

Panel PanelOf(const Screen& screen) {
  Panel panel;
  for (int row = 13; row <= 15; ++row) {
    panel.text.push_back(testing::ScreenSpan(screen, row, 35, 29));
    panel.foregrounds.push_back(RowForegrounds(screen, row).substr(34, 29));
    panel.backgrounds.push_back(RowBackgrounds(screen, row).substr(34, 29));
  }
  return panel;
}

// Runs of one character, to write colour rows as they are drawn.
std::string Runs(std::initializer_list<std::pair<int, char>> runs) {
  std::string out;
  for (const auto& [count, code] : runs) out += std::string(count, code);
  return out;
}

class QuitDialogTest : public ::testing::Test {
 protected:
  QuitDialogTest() {
    testing::PrepareGameDirectory(t_.dir);
    t_.terminal.KeepHistory();
    testing::ScriptSignIn(t_, "Ann");
  }

  testing::FlowOutcome Run() { return testing::RunWholeFlow(t_); }
  const std::vector<Screen>& History() const { return t_.terminal.history(); }

  TestContext t_;
};

TEST_F(QuitDialogTest, TheQuitQuestionAndNoBackToTheSameDice) {
  t_.random.QueueFaces({1, 2, 3, 4, 6});
  t_.terminal.Type("15");  // die 5 again: the second roll
  t_.random.QueueFaces({5});
  t_.terminal.Type("q");
  t_.terminal.Type("n");
  // Had the dialog counted a roll, "5" would not be the third roll.
  t_.terminal.Type("5");
  t_.random.QueueFaces({6, 6, 6, 6, 6});
  t_.terminal.Type("C1");
  t_.random.QueueFaces({1, 2, 3, 4, 5});
  t_.terminal.Type(testing::kQuitWithoutSaving);
  const testing::FlowOutcome outcome = Run();
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
  EXPECT_EQ(t_.random.values_left(), 0u);

  const Screen* asked = FirstShowing(History(), 13, kQuitQuestion);
  ASSERT_NE(asked, nullptr);
  const Panel panel = PanelOf(*asked);
  EXPECT_EQ(panel.text,
            (std::vector<std::string>{"   Are  You  Sure  You       ", std::string(29, ' '),
                                      "   Want to Quit? <Y/n>       "}));
  EXPECT_EQ(panel.foregrounds[0], Runs({{3, '7'}, {19, '2'}, {7, '7'}}));
  EXPECT_EQ(panel.backgrounds[0], std::string(29, '0'));
  EXPECT_EQ(panel.backgrounds[1], std::string(29, '0'));
  // "<Y/n>" and the answer's blank at column 57 in black on light grey.
  EXPECT_EQ(panel.foregrounds[2], Runs({{3, '7'}, {13, '2'}, {1, '7'}, {6, '0'}, {6, '7'}}));
  EXPECT_EQ(panel.backgrounds[2], Runs({{17, '0'}, {6, '7'}, {6, '0'}}));
  EXPECT_EQ(asked->cursor_row(), 15);
  EXPECT_EQ(asked->cursor_column(), 58);
  // The rest of the board stays as it was.
  const std::vector<Screen>& history = History();
  const std::size_t asked_at = static_cast<std::size_t>(asked - history.data());
  std::size_t before_at = asked_at;
  while (before_at > 0 && !testing::Shows(history[before_at], 13, kCommandPrompt)) --before_at;
  const Screen* before = &history[before_at];
  ASSERT_TRUE(testing::Shows(*before, 13, kCommandPrompt));
  for (int row = 1; row <= 23; ++row) {
    if (row >= 13 && row <= 15) continue;
    EXPECT_EQ(RowText(*asked, row), RowText(*before, row)) << row;
  }

  // "n": the prompt again, with the same dice and rolls left.
  std::size_t back_at = asked_at;
  while (back_at < history.size() && !testing::Shows(history[back_at], 13, kCommandPrompt)) {
    ++back_at;
  }
  ASSERT_LT(back_at, history.size());
  const Screen* back = &history[back_at];
  EXPECT_EQ(PanelOf(*back).text[0], "Change How Many Dice?:       ");
  EXPECT_EQ(PanelOf(*back).text[2], std::string(29, ' '));
  for (int row : {9, 20, 21, 22}) EXPECT_EQ(RowText(*back, row), RowText(*before, row)) << row;
  EXPECT_EQ(testing::ScreenSpan(*back, 9, 65, 2), " 1");
  // The re-roll of all five was the third roll: scored as a QUINZOR.
  EXPECT_EQ(t_.flow.game.score_sheet.Box(Category::kQuinzor, GameColumn::kGame1), 50);
}

TEST_F(QuitDialogTest, EnterAtBothQuestionsSaves) {
  t_.random.QueueFaces({1, 2, 3, 4, 6});
  t_.terminal.Type("q\r\r");
  t_.random.QueueValue(0.1);  // 99, raised by 220 to 319
  t_.terminal.Type("n");
  const testing::FlowOutcome outcome = Run();
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
  EXPECT_TRUE(t_.dir.Exists("ANN@@319.SAV"));
  EXPECT_EQ(t_.dir.Read("KUBOLAN.INX"), "ANN" + std::string(27, ' ') + ",ANN@@319.SAV,911221\r\n");

  const Screen* save = FirstShowing(History(), 13, kSaveQuestion);
  ASSERT_NE(save, nullptr);
  Panel panel = PanelOf(*save);
  EXPECT_EQ(panel.text, (std::vector<std::string>{"Want to  Save  This  Game    ",
                                                  "So You Can  Pick  Up Play    ",
                                                  "Next Time You Play? <Y/n>    "}));
  EXPECT_EQ(panel.foregrounds[0], Runs({{25, '2'}, {4, '7'}}));
  EXPECT_EQ(panel.foregrounds[1], Runs({{25, '2'}, {4, '7'}}));
  EXPECT_EQ(panel.foregrounds[2], Runs({{19, '2'}, {1, '7'}, {6, '0'}, {3, '7'}}));
  EXPECT_EQ(panel.backgrounds[2], Runs({{20, '0'}, {6, '7'}, {3, '0'}}));
  EXPECT_EQ(save->cursor_column(), 61);

  const Screen* saving = FirstShowing(History(), 14, "GAME SAVE IN PROGRESS !!");
  ASSERT_NE(saving, nullptr);
  panel = PanelOf(*saving);
  EXPECT_EQ(panel.text,
            (std::vector<std::string>{std::string(29, ' '), "  GAME SAVE IN PROGRESS !!   ",
                                      std::string(29, ' ')}));
  // Blinking blue on light grey.
  EXPECT_EQ(panel.foregrounds[1], Runs({{2, '7'}, {24, 'H'}, {3, '7'}}));
  EXPECT_EQ(panel.backgrounds[1], Runs({{2, '0'}, {24, '7'}, {3, '0'}}));
}

TEST_F(QuitDialogTest, OnlyYesNoAndEnterAnswer) {
  t_.random.QueueFaces({1, 2, 3, 4, 6});
  // At the quit question "Q", "-", a blank and "x" are no answers; then "y". At the
  // save question "Q" is no answer either; then "n".
  t_.terminal.Type("qq- xyQn");
  t_.terminal.Type("n");
  const testing::FlowOutcome outcome = Run();
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
  EXPECT_FALSE(t_.dir.Exists("KUBOLAN.INX"));

  // After the second "Q" the question still stands, its echo beside it.
  int quit_asks = 0;
  for (const Screen& screen : History()) {
    if (!testing::Shows(screen, 13, kQuitQuestion)) continue;
    ++quit_asks;
    if (quit_asks == 2) {
      const Panel panel = PanelOf(screen);
      EXPECT_EQ(panel.text[2], "   Want to Quit? <Y/n> Q     ");
      // Columns 52 to 59: "<Y/n>", the blank and the echo black on light grey.
      EXPECT_EQ(panel.foregrounds[2].substr(17, 8), "00000007");
      EXPECT_EQ(panel.backgrounds[2].substr(17, 8), "77777770");
    }
  }
  EXPECT_EQ(quit_asks, 5);
  EXPECT_EQ(testing::CountShowing(History(), 13, kSaveQuestion), 2);
  EXPECT_NE(LastShowing(History(), 11, "Do You Want to View the Top Player List?"), nullptr);
}

TEST_F(QuitDialogTest, AKeyDuringTheSavePauseEndsItAndGoesToTheOffer) {
  struct Case {
    int64_t key_at_ms;  // after the pause began
    int64_t end_ms;
  };
  for (const Case& c : {Case{500, 500}, Case{2500, 2500}}) {
    SCOPED_TRACE(c.key_at_ms);
    TestContext t;
    testing::PrepareGameDirectory(t.dir);
    t.terminal.KeepHistory();
    testing::ScriptSignIn(t, "Ann");
    t.random.QueueFaces({1, 2, 3, 4, 6});
    t.terminal.Type("qyy");
    t.random.QueueValue(0.5);
    // The one key left: it must reach the offer, or the script runs dry there.
    t.terminal.Press(Key('n'), c.key_at_ms);
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
    // No other pause ran: the title's ended at once with its Enter.
    EXPECT_EQ(t.clock.NowMs(), c.end_ms);
    const Screen* offer =
        LastShowing(t.terminal.history(), 11, "Do You Want to View the Top Player List?");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(t.dir.Exists("ANN@@499.SAV"));
    EXPECT_EQ(testing::CountShowing(t.terminal.history(), 1, "KUBOLANDIA        TOP"), 0);
  }
}

TEST_F(QuitDialogTest, AFinishedGamePassesStraightThrough) {
  // The player's 600 already stands in the table: no rewrite and no offer, so the
  // screen after "THE GAME IS OVER !!" is the play-again question.
  const std::string scores = ScoreFileOf({{"ANN", 600}});
  t_.dir.Write("KUBOLAN.SCO", scores);
  testing::ScriptQuickGame(t_);
  t_.terminal.Type("n");
  const testing::FlowOutcome outcome = Run();
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
  EXPECT_EQ(testing::CountShowing(History(), 13, kQuitQuestion), 0);
  const Screen* over = LastShowing(History(), 14, "THE GAME IS OVER !!");
  ASSERT_NE(over, nullptr);
  const Screen* next = over + 1;
  ASSERT_LT(next, History().data() + History().size());
  EXPECT_TRUE(testing::Shows(*next, 11, "Do You Want to Play Another Game?"));
  EXPECT_EQ(RowBackgrounds(*next, 1), std::string(80, '7'));
  EXPECT_EQ(t_.dir.Read("KUBOLAN.SCO"), scores);
}

TEST(QuitDialogStep, WithGameOverWritesNothing) {
  TestContext t;
  t.flow.failure_handling = FailureHandling::kErrorScreen;
  t.console.PrintAt("THE GAME IS OVER !!", kBlueOnLightGrey, 14, 38);
  const Screen before = t.console.screen();
  // Every box filled: the game is over.
  for (GameColumn game : kGameColumns) {
    for (Category category : kCategories) t.flow.game.score_sheet.Box(category, game) = 0;
  }
  EXPECT_EQ(QuitDialog(t.console, t.files, t.random, t.dates, t.flow.run.player_name, t.flow.game,
                       t.flow.game_progress)
                .next,
            Step::kAfterGame);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowText(t.console.screen(), row), RowText(before, row)) << row;
    EXPECT_EQ(RowForegrounds(t.console.screen(), row), RowForegrounds(before, row)) << row;
    EXPECT_EQ(RowBackgrounds(t.console.screen(), row), RowBackgrounds(before, row)) << row;
  }
  EXPECT_TRUE(t.dir.Names().empty());
}

}  // namespace
}  // namespace kubo
