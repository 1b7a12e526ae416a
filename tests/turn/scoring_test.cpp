// Choosing the category and the game, and applying the score.
#include "turn/scoring.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/dice_view.h"
#include "board/score_sheet_view.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "support/turn_fixture.h"

namespace kubo {
namespace {

// Covers the end of a turn: a category key, a game key, and the score entered in that box. Most
// tests roll known dice, go to the category prompt with "P" and then run from kChooseCategory; a
// completed choice passes through kApplyScore and stops at kCheckGameOver. A refused key costs
// three seconds on the virtual clock and an ignored one costs nothing, so the clock tells them
// apart. When the keys run out in the middle of a choice, the next run starts again at the
// category, so the category key has to be typed once more.
class CategoryChoiceTest : public testing::TurnFixture {
 protected:
  // Rolls `faces` and asks for the category with "P".
  void RollAndPlay(std::initializer_list<int> faces) {
    FirstRoll(faces);
    terminal_.Type("P");
    const testing::TurnRun run = Run(Step::kCommandPrompt);
    // A failed ASSERT leaves only this helper, and the calling test would go on.
    ASSERT_EQ(run.next, Step::kChooseCategory);
    // Tests that look at frames by number count them from the category prompt on.
    terminal_.ClearFrames();
  }

  std::vector<std::string> CategoryPanel(const std::string& echo = " ") {
    return {PanelRow("Choose Category (1-9,A-D):  " + echo), PanelRow(""), PanelRow("")};
  }
  std::vector<std::string> GamePanel(const std::string& category, const std::string& echo = " ") {
    return {PanelRow("Choose Category (1-9,A-D):  " + category), PanelRow(""),
            PanelRow("   Choose Game (1-3):  " + echo)};
  }

  // Fills every cell with a marker, so that a later drawing shows what it wrote.
  static void FillWithMarker(Console& console) {
    // Without the marker a cell written as a blank could not be told from one never written.
    for (int row = 1; row <= kScreenRows; ++row) {
      console.PrintAt(std::string(kScreenColumns, '#'), Colours{1, 1}, row, 1);
    }
  }
};

TEST_F(CategoryChoiceTest, CategoryAndGameScoreTheBox) {
  RollAndPlay({2, 2, 3, 3, 3});
  // "9" is the full house and "2" the second game. Two 2s and three 3s earn the fixed 25, not
  // their sum of 13.
  terminal_.Type("92");
  const testing::TurnRun run = Run(Step::kChooseCategory);
  EXPECT_EQ(run.next, Step::kCheckGameOver);
  EXPECT_EQ(run.steps, (std::vector<Step>{Step::kChooseCategory, Step::kApplyScore}));
  EXPECT_EQ(flow_.game.score_sheet.Box(Category::kFullHouse, GameColumn::kGame2), 25);
  EXPECT_EQ(flow_.game.rolls_used, 0);
  // The choice is entered once: nothing of it is left for a later step.
  EXPECT_EQ(flow_.turn_score, std::nullopt);
  // From the first score on the board shows the totals.
  EXPECT_EQ(flow_.totals_on_board, TotalsOnBoard::kComputed);
  // The faces have left the board; the dice keep their values.
  EXPECT_EQ(flow_.game.dice_set, (DiceSet{2, 2, 3, 3, 3}));
  // The panel keeps both prompts and their echoes.
  EXPECT_EQ(Panel(), GamePanel("9", "2"));
}

TEST_F(CategoryChoiceTest, ScoreIsDrawnAsTheBoardDrawsItsRowAndTheDiceBlanked) {
  ResetSheet(flow_.game);
  flow_.game.dice_set = {1, 2, 3, 4, 6};
  const TurnScore score{Category::kSmallStraight, GameColumn::kGame3, 30};
  // Both screens begin with the same marker, so the comparison below also fails if the score step
  // writes a cell that the board's own drawing leaves alone.
  FillWithMarker(console_);
  EXPECT_EQ(ApplyScore(console_, flow_.game, flow_.totals_on_board, score), Step::kCheckGameOver);
  EXPECT_EQ(flow_.game.score_sheet.Box(Category::kSmallStraight, GameColumn::kGame3), 30);

  // What the board's own drawing of that row and of the dice places leaves.
  testing::VirtualClock clock;
  testing::ScriptedTerminal terminal(clock);
  Console board(terminal, clock);
  FillWithMarker(board);
  // Drawn from the game after the score went in, so the row already holds the 30.
  DrawScoreSheet(board, flow_.game, TotalsOnBoard::kComputed, Category::kSmallStraight);
  for (int die = 1; die <= kDice; ++die) BlankDie(board, die);
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(testing::RowText(screen(), row), testing::RowText(board.screen(), row)) << row;
    EXPECT_EQ(testing::RowForegrounds(screen(), row), testing::RowForegrounds(board.screen(), row))
        << row;
    EXPECT_EQ(testing::RowBackgrounds(screen(), row), testing::RowBackgrounds(board.screen(), row))
        << row;
  }
}

TEST_F(CategoryChoiceTest, EnterAtTheCategoryPromptOnlyAsksAgain) {
  RollAndPlay({1, 2, 3, 4, 5});
  terminal_.Type("\r\r");
  const testing::TurnRun run = Run(Step::kChooseCategory);
  // Both Enters are handled inside one step; the prompt is written again without leaving it.
  EXPECT_EQ(run.steps, (std::vector<Step>{Step::kChooseCategory}));
  EXPECT_EQ(Panel(), CategoryPanel());
  EXPECT_EQ(clock_.NowMs(), 0);
  EXPECT_EQ(testing::RowForegrounds(screen(), 13).substr(34, 27), std::string(27, '7'));
}

TEST_F(CategoryChoiceTest, EnterAtTheGamePromptAsksForTheCategoryAgain) {
  RollAndPlay({1, 2, 3, 4, 5});
  terminal_.Type("B");
  Run(Step::kChooseCategory);
  EXPECT_EQ(Panel(), GamePanel("B"));
  // The run above ended while waiting for a game and kept nothing of its "B".
  terminal_.Type("B\r");
  Run(Step::kChooseCategory);
  EXPECT_EQ(Panel(), CategoryPanel());
  EXPECT_EQ(flow_.game.score_sheet.Box(Category::kLargeStraight, GameColumn::kGame1), std::nullopt);
}

TEST_F(CategoryChoiceTest, WrongGameKeysAreIgnoredSilently) {
  RollAndPlay({1, 2, 3, 4, 5});
  terminal_.Type("D");
  // "A" and "q" are among the keys passed over: the game prompt refuses no key, whereas the
  // category prompt refuses "Q" with a pause.
  for (const Key& key :
       {Key('4'), Key('0'), Key('A'), Key('q'), ExtendedKey(80), kEscapeKey, Key(' '), Key('[')}) {
    terminal_.Press(key);
  }
  const testing::TurnRun run = Run(Step::kChooseCategory);
  EXPECT_TRUE(run.keys_ran_out);
  EXPECT_EQ(clock_.NowMs(), 0);
  EXPECT_EQ(Panel(), GamePanel("D", "["));
  terminal_.Type("D3");
  EXPECT_EQ(Run(Step::kChooseCategory).next, Step::kCheckGameOver);
  // Chance is the sum of the dice: 1 + 2 + 3 + 4 + 5 = 15.
  EXPECT_EQ(flow_.game.score_sheet.Box(Category::kChance, GameColumn::kGame3), 15);
}

TEST_F(CategoryChoiceTest, KeysThatAreNoCategoryAreRefused) {
  RollAndPlay({1, 2, 3, 4, 5});
  // "T", "P", "0" and "*" are commands at the command prompt but mean nothing here, so they are
  // refused like any other key in the range.
  for (const char* key : {"Q", "T", "P", "0", "E", "Z", "*", "@"}) {
    SCOPED_TRACE(key);
    terminal_.ClearFrames();
    const int64_t start = clock_.NowMs();
    terminal_.Type(key);
    Run(Step::kChooseCategory);
    EXPECT_EQ(clock_.NowMs(), start + 3000);
    const auto& frames = terminal_.frames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(
        PanelOf(frames[1].screen),
        (std::vector<std::string>{PanelRow(""), PanelRow("   INVALID RESPONSE!! "), PanelRow("")}));
    EXPECT_EQ(Panel(), CategoryPanel());
  }
}

TEST_F(CategoryChoiceTest, KeysOutsideTheRangeAreIgnoredAtTheCategoryPrompt) {
  RollAndPlay({1, 2, 3, 4, 5});
  for (const Key& key : {Key(' '), kEscapeKey, ExtendedKey(59), Key('~')}) terminal_.Press(key);
  Run(Step::kChooseCategory);
  EXPECT_EQ(clock_.NowMs(), 0);
  EXPECT_EQ(Panel(), CategoryPanel("~"));
}

TEST_F(CategoryChoiceTest, LowerCaseLettersChooseTheirCategories) {
  // One set of dice serves all four: 1 to 5 is both a small and a large straight, adds up to 15
  // for chance, and has no five alike, so "c" scores 0.
  const struct {
    const char* key;
    Category category;
    int score;
  } cases[] = {{"a", Category::kSmallStraight, 30},
               {"b", Category::kLargeStraight, 40},
               {"c", Category::kQuinzor, 0},
               {"d", Category::kChance, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ResetSheet(flow_.game);
    // Set directly, since the run starts at the category and never rolls.
    flow_.game.dice_set = {1, 2, 3, 4, 5};
    terminal_.Type(std::string(c.key) + "1");
    EXPECT_EQ(Run(Step::kChooseCategory).next, Step::kCheckGameOver);
    EXPECT_EQ(flow_.game.score_sheet.Box(c.category, GameColumn::kGame1), c.score);
  }
}

TEST_F(CategoryChoiceTest, UsedBoxIsRefusedAndNothingChanges) {
  RollAndPlay({5, 5, 5, 5, 5});
  // A box scored with 0 is used. Only an empty optional means open, so a test for a nonzero value
  // would let this box be filled twice.
  flow_.game.score_sheet.Box(Category::kQuinzor, GameColumn::kGame2) = 0;
  // A copy, so the refusal can be checked to have changed neither the sheet nor quinzor_state.
  const GameState before = flow_.game;
  terminal_.Type("C2");
  Run(Step::kChooseCategory);
  EXPECT_EQ(clock_.NowMs(), 3000);
  const auto& frames = terminal_.frames();
  ASSERT_GE(frames.size(), 3u);
  // One frame later than for a refused category key: frame 0 is the category prompt, frame 1 the
  // game prompt and frame 2 the refusal.
  const Screen& during = frames[2].screen;
  EXPECT_EQ(PanelOf(during),
            (std::vector<std::string>{PanelRow(""), PanelRow("Category/Game Already Used !"),
                                      PanelRow("")}));
  // The 28 columns are exactly the length of the message, so here the whole text is coloured, with
  // no blanks around it.
  EXPECT_EQ(testing::RowForegrounds(during, 14).substr(34, 28), std::string(28, 'N'));
  EXPECT_EQ(testing::RowBackgrounds(during, 14).substr(34, 28), std::string(28, '1'));
  EXPECT_EQ(Panel(), CategoryPanel());
  EXPECT_EQ(flow_.game.quinzor_state, before.quinzor_state);
  EXPECT_EQ(flow_.game.score_sheet, before.score_sheet);
  EXPECT_EQ(flow_.turn_score, std::nullopt);

  // The next refusal is the plain one again.
  terminal_.ClearFrames();
  terminal_.Type("X");
  Run(Step::kChooseCategory);
  ASSERT_GE(terminal_.frames().size(), 2u);
  EXPECT_EQ(PanelOf(terminal_.frames()[1].screen)[1], PanelRow("   INVALID RESPONSE!! "));
}

TEST_F(CategoryChoiceTest, KeyDuringARefusalIsTheNextCategoryKey) {
  RollAndPlay({5, 5, 5, 5, 5});
  terminal_.Type("Q");
  // Comes 700 ms into the refusal of "Q", ends it and is then read as the category; the "1" after
  // it picks the game.
  terminal_.Press(Key('c'), 700);
  terminal_.Type("1");
  EXPECT_EQ(Run(Step::kChooseCategory).next, Step::kCheckGameOver);
  EXPECT_EQ(clock_.NowMs(), 700);
  // Five alike score 50, and quinzor_state becomes 1 with it.
  EXPECT_EQ(flow_.game.score_sheet.Box(Category::kQuinzor, GameColumn::kGame1), 50);
  EXPECT_EQ(flow_.game.quinzor_state, 1);
}

TEST_F(CategoryChoiceTest, NextTurnStartsWithAFreshRoll) {
  RollAndPlay({6, 6, 6, 2, 2});
  // Three of a kind adds up all five dice: 6 + 6 + 6 + 2 + 2 = 22.
  terminal_.Type("71");
  EXPECT_EQ(Run(Step::kChooseCategory).next, Step::kCheckGameOver);
  // The flow finds a box still open and resumes the turn.
  random_.QueueFaces({3, 1, 4, 1, 5});
  // With rolls_used back at 0 the resumed turn rolls all five dice by itself and needs no key to
  // do so.
  const testing::TurnRun run = Run(Step::kResumeTurn);
  EXPECT_EQ(run.steps,
            (std::vector<Step>{Step::kResumeTurn, Step::kContinueTurn, Step::kCommandPrompt}));
  EXPECT_EQ(flow_.game.dice_set, (std::array<int16_t, 5>{3, 1, 4, 1, 5}));
  EXPECT_EQ(RollsLeft(), " 2");
  // The box keeps the score of the earlier dice although dice_set now holds the new ones.
  EXPECT_EQ(flow_.game.score_sheet.Box(Category::kThreeOfAKind, GameColumn::kGame1), 22);
}

}  // namespace
}  // namespace kubo
