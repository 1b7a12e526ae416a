// Choosing the category and the game, and applying the score.
#include "turn/scoring.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>

#include "support/screen_text.h"
#include "support/turn_fixture.h"

namespace kubo {
namespace {

using testing::ScreenSpan;

class CategoryChoiceTest : public testing::TurnFixture {
 protected:
  // Rolls `faces` and asks for the category with "P".
  void RollAndPlay(std::initializer_list<int> faces) {
    FirstRoll(faces);
    terminal_.Type("P");
    const testing::TurnRun run = Run(Step::kCommandPrompt);
    ASSERT_EQ(run.next, Step::kChooseCategory);
    terminal_.ClearFrames();
  }

  std::vector<std::string> CategoryPanel(const std::string& echo = " ") {
    return {PanelRow("Choose Category (1-9,A-D):  " + echo), PanelRow(""), PanelRow("")};
  }
  std::vector<std::string> GamePanel(const std::string& category, const std::string& echo = " ") {
    return {PanelRow("Choose Category (1-9,A-D):  " + category), PanelRow(""),
            PanelRow("   Choose Game (1-3):  " + echo)};
  }
};

TEST_F(CategoryChoiceTest, CategoryAndGameScoreTheBox) {
  RollAndPlay({2, 2, 3, 3, 3});
  terminal_.Type("92");
  const testing::TurnRun run = Run(Step::kChooseCategory);
  EXPECT_EQ(run.next, Step::kCheckGameOver);
  EXPECT_EQ(run.steps, (std::vector<Step>{Step::kChooseCategory, Step::kApplyScore}));
  EXPECT_EQ(ctx_.game.score_sheet.Box(Category::kFullHouse, GameColumn::kGame2), 25);
  EXPECT_EQ(ScreenSpan(screen(), 15, 17, 15), "  ..   25   .. ");
  EXPECT_EQ(ScreenSpan(screen(), 22, 17, 15), "   0   25    0 ");
  EXPECT_EQ(ScreenSpan(screen(), 19, 75, 4), "  50");
  EXPECT_EQ(RollsLeft(), " 3");
  // The faces have left the board; the dice keep their values.
  for (int row = 20; row <= 22; ++row) {
    EXPECT_EQ(ScreenSpan(screen(), row, 33, 31), "█     █     █     █     █     █") << row;
  }
  EXPECT_EQ(ctx_.game.dice_set, (DiceSet{2, 2, 3, 3, 3}));
  // The panel keeps both prompts and their echoes.
  EXPECT_EQ(Panel(), GamePanel("9", "2"));
}

TEST_F(CategoryChoiceTest, ScoreWritesOnlyItsRowTotalsPointsRollsLeftAndDice) {
  ResetSheet(ctx_.game);
  ctx_.game.dice_set = {1, 2, 3, 4, 6};
  ctx_.turn.turn_score = TurnScore{Category::kSmallStraight, GameColumn::kGame3, 30};
  for (int row = 1; row <= kScreenRows; ++row) {
    console_.PrintAt(std::string(kScreenColumns, '#'), Colours{1, 1}, row, 1);
  }
  EXPECT_EQ(ApplyScore(ctx_), Step::kCheckGameOver);

  std::set<std::pair<int, int>> expected;
  auto add = [&](int row, int first, int last) {
    for (int column = first; column <= last; ++column) expected.insert({row, column});
  };
  for (int g = 0; g < 3; ++g) {
    for (int row : {16, 9, 10}) add(row, 19 + 5 * g, 20 + 5 * g);
    for (int row : {11, 20, 21, 22}) add(row, 18 + 5 * g, 20 + 5 * g);
  }
  for (int row : {19, 20, 22}) add(row, 75, 78);
  add(9, 65, 66);
  for (int die = 0; die < 5; ++die) {
    for (int row = 20; row <= 22; ++row) add(row, 34 + 6 * die, 38 + 6 * die);
  }
  std::set<std::pair<int, int>> written;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (screen().At(row, column).character != '#') written.insert({row, column});
    }
  }
  EXPECT_EQ(written, expected);
  EXPECT_EQ(ScreenSpan(screen(), 16, 19, 12), "..###..###30");
  EXPECT_EQ(ScreenSpan(screen(), 19, 75, 4), "  90");
}

TEST_F(CategoryChoiceTest, EnterAtTheCategoryPromptOnlyAsksAgain) {
  RollAndPlay({1, 2, 3, 4, 5});
  terminal_.Type("\r\r");
  const testing::TurnRun run = Run(Step::kChooseCategory);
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
  terminal_.Type("B\r");
  Run(Step::kChooseCategory);
  EXPECT_EQ(Panel(), CategoryPanel());
  EXPECT_EQ(ctx_.game.score_sheet.Box(Category::kLargeStraight, GameColumn::kGame1), std::nullopt);
}

TEST_F(CategoryChoiceTest, WrongGameKeysAreIgnoredSilently) {
  RollAndPlay({1, 2, 3, 4, 5});
  terminal_.Type("D");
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
  EXPECT_EQ(ctx_.game.score_sheet.Box(Category::kChance, GameColumn::kGame3), 15);
}

TEST_F(CategoryChoiceTest, KeysThatAreNoCategoryAreRefused) {
  RollAndPlay({1, 2, 3, 4, 5});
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
    ResetSheet(ctx_.game);
    ctx_.game.dice_set = {1, 2, 3, 4, 5};
    terminal_.Type(std::string(c.key) + "1");
    EXPECT_EQ(Run(Step::kChooseCategory).next, Step::kCheckGameOver);
    EXPECT_EQ(ctx_.game.score_sheet.Box(c.category, GameColumn::kGame1), c.score);
  }
}

TEST_F(CategoryChoiceTest, UsedBoxIsRefusedAndNothingChanges) {
  RollAndPlay({5, 5, 5, 5, 5});
  ctx_.game.score_sheet.Box(Category::kQuinzor, GameColumn::kGame2) = 0;
  const GameState before = ctx_.game;
  terminal_.Type("C2");
  Run(Step::kChooseCategory);
  EXPECT_EQ(clock_.NowMs(), 3000);
  const auto& frames = terminal_.frames();
  ASSERT_GE(frames.size(), 3u);
  const Screen& during = frames[2].screen;
  EXPECT_EQ(PanelOf(during),
            (std::vector<std::string>{PanelRow(""), PanelRow("Category/Game Already Used !"),
                                      PanelRow("")}));
  EXPECT_EQ(testing::RowForegrounds(during, 14).substr(34, 28), std::string(28, 'N'));
  EXPECT_EQ(testing::RowBackgrounds(during, 14).substr(34, 28), std::string(28, '1'));
  EXPECT_EQ(Panel(), CategoryPanel());
  EXPECT_EQ(ctx_.game.quinzor_state, before.quinzor_state);
  EXPECT_EQ(ctx_.game.score_sheet, before.score_sheet);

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
  terminal_.Press(Key('c'), 700);
  terminal_.Type("1");
  EXPECT_EQ(Run(Step::kChooseCategory).next, Step::kCheckGameOver);
  EXPECT_EQ(clock_.NowMs(), 700);
  EXPECT_EQ(ctx_.game.score_sheet.Box(Category::kQuinzor, GameColumn::kGame1), 50);
  EXPECT_EQ(ctx_.game.quinzor_state, 1);
}

TEST_F(CategoryChoiceTest, NextTurnStartsWithAFreshRoll) {
  RollAndPlay({6, 6, 6, 2, 2});
  terminal_.Type("71");
  EXPECT_EQ(Run(Step::kChooseCategory).next, Step::kCheckGameOver);
  // The flow finds a box still open and resumes the turn.
  random_.QueueFaces({3, 1, 4, 1, 5});
  const testing::TurnRun run = Run(Step::kResumeTurn);
  EXPECT_EQ(run.steps,
            (std::vector<Step>{Step::kResumeTurn, Step::kContinueTurn, Step::kCommandPrompt}));
  EXPECT_EQ(ctx_.game.dice_set, (std::array<int16_t, 5>{3, 1, 4, 1, 5}));
  EXPECT_EQ(RollsLeft(), " 2");
  EXPECT_EQ(ScreenSpan(screen(), 13, 17, 15), "  22   ..   .. ");
}

}  // namespace
}  // namespace kubo
