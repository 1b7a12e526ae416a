// The face counts of the dice and the score of each category for them.
#include "rules/category_scoring.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kubo {
namespace {

// The score that ScoreCategory gives `dice` in sheet row `row`.
int ScoreOfRow(std::array<int16_t, 5> dice, int row) {
  GameState game;
  game.dice_set = dice;
  // The row goes in as given, without a range check, so a test can pass a row that no key leads
  // to, such as 14.
  game.category_row = static_cast<int16_t>(row);
  game.turn_score = 99;  // must be reset by the rule
  ScoreCategory(game);
  return game.turn_score;
}

// Goes through CategoryRowOfKey, so the cases check the key mapping and the scoring rule together.
// A key that names no category reaches the rule as row 0.
int Score(std::array<int16_t, 5> dice, const std::string& key) {
  return ScoreOfRow(dice, CategoryRowOfKey(key));
}

struct Case {
  std::array<int16_t, 5> dice;
  const char* key;
  int score;
};

// Every example of the scoring rules, and a few more for the conditions' edges.
constexpr Case kCases[] = {
    {{2, 2, 2, 5, 5}, "9", 25}, {{2, 2, 2, 5, 5}, "7", 16}, {{2, 2, 2, 5, 5}, "8", 0},
    {{2, 2, 2, 5, 5}, "D", 16}, {{2, 2, 2, 5, 5}, "2", 6},  {{2, 2, 2, 5, 5}, "5", 10},
    {{3, 3, 3, 3, 3}, "C", 50}, {{3, 3, 3, 3, 3}, "7", 15}, {{3, 3, 3, 3, 3}, "8", 15},
    {{3, 3, 3, 3, 3}, "9", 0},  {{3, 3, 3, 3, 3}, "3", 15}, {{3, 3, 3, 3, 3}, "A", 0},
    {{3, 3, 3, 3, 3}, "B", 0},  {{6, 6, 6, 6, 5}, "8", 29}, {{6, 6, 6, 6, 5}, "7", 29},
    {{6, 6, 6, 6, 5}, "6", 24}, {{6, 6, 6, 6, 5}, "5", 5},  {{6, 6, 6, 6, 5}, "C", 0},
    {{1, 2, 3, 4, 6}, "A", 30}, {{1, 2, 3, 4, 6}, "B", 0},  {{1, 3, 4, 5, 6}, "A", 30},
    {{1, 3, 4, 5, 6}, "B", 0},  {{1, 2, 2, 3, 4}, "A", 30}, {{1, 2, 4, 5, 6}, "A", 0},
    {{1, 2, 4, 5, 6}, "B", 0},  {{2, 3, 4, 5, 6}, "B", 40}, {{2, 3, 4, 5, 6}, "A", 30},
    {{1, 2, 3, 4, 5}, "B", 40}, {{1, 2, 3, 4, 5}, "A", 30}, {{1, 1, 2, 2, 3}, "1", 2},
    {{1, 1, 2, 2, 3}, "9", 0},  {{1, 1, 2, 2, 3}, "D", 9},  {{6, 5, 4, 3, 2}, "B", 40},
    {{4, 3, 6, 5, 3}, "A", 30}, {{1, 1, 1, 2, 2}, "9", 25}, {{1, 1, 1, 1, 2}, "9", 0},
    {{5, 5, 5, 1, 2}, "8", 0},  {{1, 2, 3, 5, 6}, "A", 0},  {{4, 4, 4, 4, 4}, "4", 20},
    {{4, 4, 4, 4, 4}, "1", 0},
};

TEST(ScoreCategoryTest, EveryRuleOfTheTable) {
  for (const Case& c : kCases) {
    // Names the dice and key in a failure message, since all cases share the same two EXPECT
    // lines.
    SCOPED_TRACE(::testing::Message() << "dice " << c.dice[0] << c.dice[1] << c.dice[2] << c.dice[3]
                                      << c.dice[4] << " key " << c.key);
    EXPECT_EQ(Score(c.dice, c.key), c.score);
    // The rule itself needs only the dice and the row.
    EXPECT_EQ(ScoreOf(c.dice, CategoryRowOfKey(c.key)), c.score);
  }
}

// Five sixes would score under several real categories, for example 30 as sixes and 50 as QUINZOR,
// so a 0 here can only come from the row being refused. Row 14 is the first one past the last
// category, "D" in row 13.
TEST(ScoreCategoryTest, KeyThatIsNoCategoryScoresZero) {
  EXPECT_EQ(Score({6, 6, 6, 6, 6}, "E"), 0);
  EXPECT_EQ(Score({6, 6, 6, 6, 6}, ""), 0);
  EXPECT_EQ(ScoreOfRow({6, 6, 6, 6, 6}, 14), 0);
}

// The stale counts also describe five of a kind, five 1s, so the score of 50 alone would not show
// whether the dice were counted again. The check of face_counts does: the five must have moved
// from the first entry to the fifth.
TEST(ScoreCategoryTest, RecountsFacesForTheLowerRules) {
  GameState game;
  game.dice_set = {5, 5, 5, 5, 5};
  game.face_counts = {5, 0, 0, 0, 0, 0};  // stale counts of earlier dice
  game.category_row = sheet_row::kQuinzor;
  ScoreCategory(game);
  EXPECT_EQ(game.turn_score, 50);
  EXPECT_EQ(game.face_counts, (std::array<int16_t, 6>{0, 0, 0, 0, 5, 0}));
}

// Digits map to their own value and the letters continue from 10. "12" gives 0 although row 12
// exists, because that row is reached only by its one-character key "C".
TEST(CategoryRowOfKeyTest, KeysToRows) {
  EXPECT_EQ(CategoryRowOfKey("1"), 1);
  EXPECT_EQ(CategoryRowOfKey("9"), 9);
  EXPECT_EQ(CategoryRowOfKey("A"), 10);
  EXPECT_EQ(CategoryRowOfKey("C"), 12);
  EXPECT_EQ(CategoryRowOfKey("D"), 13);
  EXPECT_EQ(CategoryRowOfKey("0"), 0);
  EXPECT_EQ(CategoryRowOfKey("E"), 0);
  EXPECT_EQ(CategoryRowOfKey("12"), 0);
}

// Counts twice on the same state, so anything left from before would show: first the 9s, then the
// five sixes. The second dice, 2 5 2 1 5, give one 1, two 2s and two 5s, and the last entry must
// fall back from 5 to 0.
TEST(CountFacesTest, CountsEachFaceAfresh) {
  GameState game;
  game.face_counts = {9, 9, 9, 9, 9, 9};
  game.dice_set = {6, 6, 6, 6, 6};
  CountFaces(game);
  EXPECT_EQ(game.face_counts, (std::array<int16_t, 6>{0, 0, 0, 0, 0, 5}));
  game.dice_set = {2, 5, 2, 1, 5};
  CountFaces(game);
  EXPECT_EQ(game.face_counts, (std::array<int16_t, 6>{1, 2, 0, 0, 2, 0}));
}

// Dice of a new GameState have not been rolled, and counting them must leave all six entries at 0.
TEST(CountFacesTest, UnrolledDiceCountNothing) {
  GameState game;
  CountFaces(game);
  EXPECT_EQ(game.face_counts, (std::array<int16_t, 6>{}));
}

}  // namespace
}  // namespace kubo
