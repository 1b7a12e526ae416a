// The flow of screens from launch to exit through the real step loop: leaving at the
// title, the first run in an empty directory, another game in the same run, quitting,
// and the commands that come back to the board. Saving and resuming in the next run
// are the resume's own (tests/flow/resume_saved_game_test.cpp).
#include "flow/main_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/sheet.h"
#include "rules/totals.h"
#include "support/drawn_cells.h"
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

using testing::ScreenRow;

using testing::BoardMismatches;
using testing::CountShowing;
using testing::FirstShowing;
using testing::kQuitWithoutSaving;
using testing::LastShowing;
using testing::RowBackgrounds;
using testing::RowText;
using testing::ScoreFileOf;
using testing::ScreenSpan;
using testing::TestContext;

constexpr std::string_view kCommandPrompt = "Change How Many Dice?: ";
constexpr std::string_view kPlayAgainQuestion = "Do You Want to Play Another Game?";
constexpr std::string_view kOfferQuestion = "Do You Want to View the Top Player List?";
constexpr std::string_view kNameScreenTitle = "Enter Player's Name as You Want It";

const std::vector<std::string> kNoMismatch;

// A new game at its first command prompt, the quick game's faces rolled.
GameState FirstRollOfANewGame() {
  GameState game;
  ResetSheet(game);
  game.dice_set = {1, 2, 3, 4, 5};
  game.rolls_used = 1;
  return game;
}

bool IsBlank(const Screen& screen) {
  for (int row = 1; row <= 25; ++row) {
    if (RowText(screen, row) != std::string(80, ' ')) return false;
  }
  return true;
}

// The five dice and the rolls left of a board, to tell that they did not change.
std::vector<std::string> DiceAndRollsLeft(const Screen& screen) {
  return {ScreenSpan(screen, 9, 65, 2), ScreenSpan(screen, 20, 33, 31),
          ScreenSpan(screen, 21, 33, 31), ScreenSpan(screen, 22, 33, 31)};
}

// Whether the title and the name entry were shown only before the first board, as
// once per run.
bool SignInOnlyBeforeTheFirstBoard(const std::vector<Screen>& history) {
  const Screen* first_board = FirstShowing(history, 13, kCommandPrompt);
  const Screen* last_name_screen = LastShowing(history, 3, kNameScreenTitle);
  const Screen* last_title = LastShowing(history, 21, "Press (RETURN) to continue");
  return first_board != nullptr && last_name_screen != nullptr && last_title != nullptr &&
         last_title < last_name_screen && last_name_screen < first_board;
}

// The directory's files apart from the lock file, which holds no data: games take it
// whenever they may write.
std::vector<std::string> FilesWithData(const testing::TempDirectory& dir) {
  std::vector<std::string> names = dir.Names();
  std::erase(names, "KUBOLAN.LCK");
  return names;
}

class MainFlowTest : public ::testing::Test {
 protected:
  MainFlowTest() {
    testing::PrepareGameDirectory(t_.dir);
    t_.terminal.KeepHistory();
  }

  testing::FlowOutcome Run() { return testing::RunWholeFlow(t_); }
  const std::vector<Screen>& History() const { return t_.terminal.history(); }

  TestContext t_;
};

TEST_F(MainFlowTest, XAtTheTitleTouchesNoFile) {
  // The upload file is there already, so start-up has nothing to create either.
  t_.dir.Write("1234.UPL", std::string(74, 'R'));
  t_.terminal.Type("x");
  const testing::FlowOutcome outcome = Run();
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(FilesWithData(t_.dir),
            (std::vector<std::string>{"1234.UPL", "KUBOLAN.CFG", "KUBOLAN.KEY"}));
  EXPECT_EQ(t_.dir.Read("1234.UPL"), std::string(74, 'R'));
  EXPECT_EQ(CountShowing(History(), 3, kNameScreenTitle), 0);
  EXPECT_TRUE(IsBlank(t_.terminal.presented()));
}

TEST_F(MainFlowTest, FirstRunCreatesTheScoreFileAndTheNextRunReadsIt) {
  testing::ScriptSignIn(t_, "Ann");
  t_.random.QueueFaces({1, 2, 3, 4, 5});
  t_.terminal.Type(kQuitWithoutSaving);
  testing::FlowOutcome outcome = Run();
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t_.dir.Read("KUBOLAN.SCO"), ScoreFileOf({}));
  // The board of a new game without best scores: the file held none.
  const Screen* board = FirstShowing(History(), 13, kCommandPrompt);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(BoardMismatches(*board, FirstRollOfANewGame(), TotalsOnBoard::kOpen), kNoMismatch);

  // The next run over the same directory: the file is read, and its first (empty)
  // entry gives a top score of 0; the player has no entry.
  TestContext second;
  testing::TestGame next_run(second.console, second.random, second.dates, t_.dir.path());
  second.terminal.KeepHistory();
  testing::ScriptSignIn(second, "Ann");
  testing::ScriptQuickGame(second);
  second.terminal.Type("ny");  // no list; another game
  second.random.QueueFaces({1, 2, 3, 4, 5});
  second.terminal.Type(kQuitWithoutSaving);
  outcome = testing::RunWholeFlow(next_run);
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  const std::vector<Screen>& history = second.terminal.history();
  const Screen* first_board = FirstShowing(history, 13, kCommandPrompt);
  ASSERT_NE(first_board, nullptr);
  EXPECT_EQ(BoardMismatches(*first_board, FirstRollOfANewGame(), TotalsOnBoard::kOpen, "   0"),
            kNoMismatch);
  // Another game of the same run reads the file again: the first game's 600 stands
  // in entry 1 and is the player's.
  const Screen* next_board = LastShowing(history, 13, kCommandPrompt);
  ASSERT_NE(next_board, nullptr);
  EXPECT_EQ(
      BoardMismatches(*next_board, FirstRollOfANewGame(), TotalsOnBoard::kOpen, " 600", " 600"),
      kNoMismatch);
  EXPECT_TRUE(SignInOnlyBeforeTheFirstBoard(history));
}

TEST_F(MainFlowTest, PlayAgainBackgroundAfterAnOfferAndWithoutOne) {
  testing::ScriptSignIn(t_, "Ann");
  testing::ScriptQuickGame(t_);
  t_.terminal.Type("n");  // the first game enters the table: no list
  t_.terminal.Type("y");
  testing::ScriptQuickGame(t_);  // the same name and score: the file stays, no offer
  t_.terminal.Type("n");
  const testing::FlowOutcome outcome = Run();
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
  EXPECT_EQ(CountShowing(History(), 11, kOfferQuestion), 1);

  std::vector<const Screen*> questions;
  for (const Screen& screen : History()) {
    if (testing::Shows(screen, 11, kPlayAgainQuestion)) questions.push_back(&screen);
  }
  ASSERT_EQ(questions.size(), 2u);
  // After the offer: black. Without one: the light grey of "THE GAME IS OVER !!",
  // with only the question, its hint and the answer's cell on black.
  EXPECT_EQ(RowBackgrounds(*questions[0], 1), std::string(80, '0'));
  EXPECT_EQ(RowBackgrounds(*questions[0], 11), std::string(80, '0'));
  EXPECT_EQ(RowBackgrounds(*questions[1], 1), std::string(80, '7'));
  EXPECT_EQ(RowBackgrounds(*questions[1], 11), std::string(22, '7') + std::string(33, '0') + "7" +
                                                   std::string(6, '0') + std::string(18, '7'));
  EXPECT_EQ(RowText(*questions[1], 11), ScreenRow("Do You Want to Play Another Game? <Y/n>", 23));

  EXPECT_EQ(t_.dir.Read("KUBOLAN.SCO"), ScoreFileOf({{"ANN", 600}}));
}

TEST_F(MainFlowTest, AnswersAtThePlayAgainQuestion) {
  struct Case {
    std::string answers;  // keys at the question after each game
    int games;
    int questions;  // times the question was asked
  };
  const Case cases[] = {
      {"n", 1, 1}, {"N", 1, 1}, {"yn", 2, 2}, {"\rN", 2, 2}, {"x7 n", 1, 4}, {"q\ry n", 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    TestContext t;
    testing::PrepareGameDirectory(t.dir);
    t.terminal.KeepHistory();
    testing::ScriptSignIn(t, "Ann");
    testing::ScriptQuickGame(t);
    t.terminal.Type("n");  // only the first game makes an offer
    int games = 1;
    for (char key : c.answers) {
      t.terminal.Type(std::string(1, key));
      if (key == 'y' || key == 'Y' || key == '\r') {
        testing::ScriptQuickGame(t);
        ++games;
      }
    }
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
    EXPECT_EQ(games, c.games);
    EXPECT_EQ(t.terminal.keys_left(), 0u);
    EXPECT_EQ(t.random.values_left(), 0u);
    EXPECT_EQ(CountShowing(t.terminal.history(), 11, kPlayAgainQuestion), c.questions);
    // Another game skips the title and the name entry.
    EXPECT_TRUE(SignInOnlyBeforeTheFirstBoard(t.terminal.history()));
    EXPECT_TRUE(IsBlank(t.terminal.presented()));
  }
}

TEST_F(MainFlowTest, QuitWithoutSavingMakesTheOfferThenEnds) {
  testing::ScriptSignIn(t_, "Ann");
  t_.random.QueueFaces({6, 6, 2, 3, 4});
  t_.terminal.Type("qyn");
  t_.terminal.Type("y");  // the list
  t_.terminal.Type("x");  // its page prompt
  const testing::FlowOutcome outcome = Run();
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
  const Screen* offer = LastShowing(History(), 11, kOfferQuestion);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(RowText(*offer, 11), ScreenRow("Do You Want to View the Top Player List? <Y/n>", 20));
  EXPECT_NE(LastShowing(History(), 1, "KUBOLANDIA        TOP        PLAYERS"), nullptr);
  EXPECT_EQ(CountShowing(History(), 11, kPlayAgainQuestion), 0);
  EXPECT_TRUE(IsBlank(t_.terminal.presented()));
  // Nothing was saved and the score file was not rewritten.
  EXPECT_EQ(FilesWithData(t_.dir),
            (std::vector<std::string>{"1234.UPL", "KUBOLAN.CFG", "KUBOLAN.KEY", "KUBOLAN.SCO"}));
  EXPECT_EQ(t_.dir.Read("KUBOLAN.SCO"), ScoreFileOf({}));
}

// "T" and "I" at the command prompt come back to the board with the same dice and the
// same rolls left; no roll is counted.
TEST_F(MainFlowTest, TopPlayersAndInstructionsComeBackToTheSameDice) {
  t_.dir.Write("KUBOLAN.INS", "How to play\r\n");
  testing::ScriptSignIn(t_, "Ann");
  t_.random.QueueFaces({6, 5, 4, 3, 2});
  t_.terminal.Type("212");
  t_.random.QueueFaces({1, 1});
  t_.terminal.Type("t");   // the offer from the prompt
  t_.terminal.Type("y");   // the list
  t_.terminal.Type("x");   // its page prompt
  t_.terminal.Type(".n");  // the offer again, no list
  t_.terminal.Type("i");   // the instructions
  t_.terminal.Type("e");   // closed at the page prompt
  t_.terminal.Type("*x");  // again, any key
  t_.terminal.Type(kQuitWithoutSaving);
  const testing::FlowOutcome outcome = Run();
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
  EXPECT_EQ(t_.random.values_left(), 0u);

  std::vector<const Screen*> prompts;
  for (const Screen& screen : History()) {
    if (testing::Shows(screen, 13, kCommandPrompt) && ScreenSpan(screen, 9, 65, 2) == " 1") {
      prompts.push_back(&screen);
    }
  }
  // After the re-roll, then after each of the four visits.
  ASSERT_EQ(prompts.size(), 5u);
  const std::vector<std::string> dice = DiceAndRollsLeft(*prompts[0]);
  EXPECT_EQ(dice[0], " 1");
  for (const Screen* prompt : prompts) EXPECT_EQ(DiceAndRollsLeft(*prompt), dice);
  EXPECT_EQ(t_.flow.game.dice_set, (std::array<int16_t, 5>{1, 1, 4, 3, 2}));
  EXPECT_NE(LastShowing(History(), 1, "How to play"), nullptr);
}

// The shipped configuration and instructions through the flow: every page of the
// instructions and back to the board, then a roster player's game with its record.
TEST_F(MainFlowTest, ShippedFilesThroughAWholeGame) {
  testing::PrepareGameDirectory(t_.dir, testing::ShippedFile("KUBOLAN.CFG"));
  const std::string instructions = testing::ShippedFile("KUBOLAN.INS");
  t_.dir.Write("KUBOLAN.INS", instructions);
  const int lines = static_cast<int>(std::count(instructions.begin(), instructions.end(), '\n'));
  // The first page holds 21 lines, every later one 22; each page ends on a prompt.
  const int pages = 1 + (std::max(lines - 21, 0) + 21) / 22;
  testing::ScriptSignIn(t_, "alice");
  t_.random.QueueFaces({1, 2, 3, 4, 5});
  t_.terminal.Type("i");
  t_.terminal.Type(std::string(pages, ' '));
  t_.terminal.Type("P11");
  testing::ScriptQuickTurns(t_, testing::kBoxesPerGame - 1, 1);
  t_.terminal.Type("nn");
  const testing::FlowOutcome outcome = Run();
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
  EXPECT_EQ(CountShowing(History(), 24, "Press <ANY KEY> to Continue, <E> to End"), pages);
  EXPECT_EQ(FinalScore(t_.flow.game), testing::kQuickGameScore);
  // ALICE is the shipped roster's second name; the file is named after the first.
  const std::optional<std::string> upload = t_.dir.Read("1234.UPL");
  ASSERT_TRUE(upload.has_value());
  ASSERT_EQ(upload->size(), 74u);
  EXPECT_EQ(upload->substr(0, 34), "1221ALICE" + std::string(25, ' '));
}

TEST(ExitStep, ClearsTheScreenAsTheLastFrame) {
  TestContext h;
  h.console.PrintAt("Do You Want to Play Another Game?", kBlinkingLightGreyOnBlack, 11, 23);
  EXPECT_EQ(RunStep(Step::kExit, h.services, h.flow), Step::kEnd);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(RowText(h.terminal.presented(), row), std::string(80, ' '));
  // Sent as changes, which the terminal leaves in its own colours for the shell.
  EXPECT_TRUE(h.terminal.presented_last());
  EXPECT_EQ(h.terminal.invalidations(), 0);
}

}  // namespace
}  // namespace kubo
