// The score of each category for the dice, rule by rule at the edges of its condition,
// and the keys that name the categories and the games.
#include "rules/category_scoring.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/category.h"
#include "rules/game_column.h"

namespace kubo {
namespace {

using enum Category;

// Runs the scoring and key functions on fixed inputs and compares the results with literal
// answers. Most hands sit in one table, grouped by category: one test sends each through ScoreOf,
// and another holds the table's categories against kCategories. The tests of five of a kind and of
// the keys carry their own inputs and do not read the table. No state passes from one test to
// another, so they can run in any order.
struct Case {
  // Five faces from 1 to 6 in no required order, or five zeros for dice not yet rolled.
  DiceSet dice;
  // The points expected under the rule's category, so one hand can appear with several scores: 2 2
  // 2 5 5 is 6 under kTwos, 16 under kThreeOfAKind, which adds all five dice, and 25 under
  // kFullHouse.
  int score;
  const char* edge;  // what the case holds the rule to
};

struct Rule {
  Category category;
  std::vector<Case> cases;
};

// Each rule with the hands that sit just inside and just outside its condition, so
// that a condition loosened or tightened by one step fails a case.
const std::vector<Rule>& Rules() {
  // Built on the first call and shared by both tests that read it. The rows must stay in the order
  // of kCategories, because the coverage test compares the two as sequences.
  static const std::vector<Rule> rules = {
      {kAces,
       {{{1, 1, 2, 2, 3}, 2, "two aces"},
        {{4, 4, 4, 4, 4}, 0, "no ace"},
        {{0, 0, 0, 0, 0}, 0, "dice not rolled"}}},
      {kTwos, {{{2, 2, 2, 5, 5}, 6, "three twos"}, {{1, 3, 3, 4, 1}, 0, "no two"}}},
      {kThrees, {{{3, 3, 3, 3, 3}, 15, "five threes"}, {{2, 4, 4, 4, 2}, 0, "no three"}}},
      {kFours, {{{4, 4, 4, 4, 4}, 20, "five fours"}, {{5, 5, 6, 6, 6}, 0, "higher faces only"}}},
      {kFives,
       {{{2, 2, 2, 5, 5}, 10, "two fives"}, {{6, 6, 6, 6, 5}, 5, "one five among higher faces"}}},
      {kSixes, {{{6, 6, 6, 6, 5}, 24, "four sixes"}, {{5, 5, 5, 5, 5}, 0, "no six"}}},
      {kThreeOfAKind,
       {{{2, 2, 2, 5, 5}, 16, "exactly three"},
        {{6, 6, 6, 6, 5}, 29, "four"},
        {{3, 3, 3, 3, 3}, 15, "five"},
        {{1, 1, 2, 2, 3}, 0, "two pairs"},
        {{1, 2, 3, 4, 6}, 0, "no face twice"}}},
      {kFourOfAKind,
       {{{6, 6, 6, 6, 5}, 29, "exactly four"},
        {{3, 3, 3, 3, 3}, 15, "five"},
        {{5, 5, 5, 1, 2}, 0, "three"},
        {{2, 2, 2, 5, 5}, 0, "three and two"}}},
      {kFullHouse,
       {{{2, 2, 2, 5, 5}, 25, "three and two"},
        {{1, 1, 1, 2, 2}, 25, "three and two, low"},
        {{3, 3, 3, 1, 2}, 0, "three without a pair"},
        {{1, 1, 2, 2, 3}, 0, "two pairs"},
        {{1, 1, 1, 1, 2}, 0, "four and one"},
        {{3, 3, 3, 3, 3}, 0, "five of a kind"}}},
      {kSmallStraight,
       {{{1, 2, 3, 4, 6}, 30, "1 to 4"},
        {{1, 2, 2, 3, 4}, 30, "1 to 4 with a face twice"},
        {{6, 5, 2, 3, 4}, 30, "2 to 5, in any order"},
        {{1, 3, 4, 5, 6}, 30, "3 to 6"},
        {{4, 3, 6, 5, 3}, 30, "3 to 6 with a face twice"},
        {{1, 2, 3, 4, 5}, 30, "a large straight, low"},
        {{2, 3, 4, 5, 6}, 30, "a large straight, high"},
        {{1, 2, 4, 5, 6}, 0, "four faces with a gap"},
        {{1, 2, 3, 5, 6}, 0, "four faces with another gap"},
        {{1, 2, 3, 6, 6}, 0, "1 to 3 only"},
        {{2, 3, 4, 6, 6}, 0, "2 to 4 only"},
        {{1, 1, 3, 4, 5}, 0, "3 to 5 only"},
        {{3, 3, 3, 3, 3}, 0, "five of a kind"}}},
      {kLargeStraight,
       {{{1, 2, 3, 4, 5}, 40, "1 to 5"},
        {{6, 5, 4, 3, 2}, 40, "2 to 6, in any order"},
        {{1, 2, 3, 4, 6}, 0, "1 to 4 only"},
        {{1, 3, 4, 5, 6}, 0, "3 to 6 only"},
        {{1, 2, 4, 5, 6}, 0, "five faces with a gap"},
        {{3, 3, 3, 3, 3}, 0, "five of a kind"}}},
      {kQuinzor,
       {{{3, 3, 3, 3, 3}, 50, "five threes"},
        {{5, 5, 5, 5, 5}, 50, "five fives"},
        {{6, 6, 6, 6, 5}, 0, "four of a kind"}}},
      {kChance,
       {{{2, 2, 2, 5, 5}, 16, "any dice"},
        {{1, 1, 2, 2, 3}, 9, "low dice"},
        {{6, 6, 6, 6, 6}, 30, "the highest"}}},
  };
  return rules;
}

TEST(ScoreOfTest, EachRuleAtTheEdgesOfItsCondition) {
  for (const Rule& rule : Rules()) {
    for (const Case& c : rule.cases) {
      // All cases share the one expectation below, so the trace is what tells which hand failed.
      // The dice print as digits run together, such as 22255.
      SCOPED_TRACE(::testing::Message()
                   << "key " << KeyOf(rule.category) << ", " << c.edge << ": dice " << c.dice[0]
                   << c.dice[1] << c.dice[2] << c.dice[3] << c.dice[4]);
      // A failed expectation does not end the test, so one run reports every hand that scores
      // wrongly.
      EXPECT_EQ(ScoreOf(c.dice, rule.category), c.score);
    }
  }
}

TEST(ScoreOfTest, EveryCategoryHasItsCases) {
  std::vector<Category> covered;
  for (const Rule& rule : Rules()) covered.push_back(rule.category);
  // Equality of the whole sequence makes a missing, repeated or misplaced category fail.
  EXPECT_EQ(covered, std::vector<Category>(kCategories.begin(), kCategories.end()));
}

// Five equal values are not enough: zeros match each other too, yet 0 is no face and must be
// refused.
TEST(IsFiveOfAKindTest, FiveDiceOfOneFaceOnly) {
  EXPECT_TRUE(IsFiveOfAKind({4, 4, 4, 4, 4}));
  EXPECT_TRUE(IsFiveOfAKind({1, 1, 1, 1, 1}));
  EXPECT_FALSE(IsFiveOfAKind({4, 4, 4, 4, 3}));
  EXPECT_FALSE(IsFiveOfAKind({0, 0, 0, 0, 0}));  // not rolled
}

TEST(CategoryKeyTest, EachKeyNamesItsCategoryInTheSheetsOrder) {
  // The position of a key is the index of its category in kCategories; A follows 9, so index 9 has
  // key A and sheet row 10.
  const char keys[] = "123456789ABCD";
  for (int i = 0; i < kCategoryRows; ++i) {
    SCOPED_TRACE(keys[i]);
    EXPECT_EQ(CategoryOfKey(keys[i]), kCategories[i]);
    EXPECT_EQ(KeyOf(kCategories[i]), keys[i]);
    EXPECT_EQ(SheetRowOf(kCategories[i]), i + 1);
    // The upper categories are the first six: index 5, key 6, is still upper, and index 6, key 7,
    // is not.
    EXPECT_EQ(IsUpper(kCategories[i]), i < 6);
  }
  // The loop ties keys only to positions in kCategories. These two pin keys to named categories,
  // so swapping either one within that array fails here.
  EXPECT_EQ(CategoryOfKey('9'), kFullHouse);
  EXPECT_EQ(CategoryOfKey('C'), kQuinzor);
  // The console upper-cases keys; the rules know only the capitals.
  for (char key : {'0', 'E', 'Z', 'a', 'd', ' ', '\0'}) EXPECT_EQ(CategoryOfKey(key), std::nullopt);
}

TEST(GameColumnKeyTest, OneToThreeNameTheGamesWeighedByTheirNumbers) {
  EXPECT_EQ(GameColumnOfKey('1'), GameColumn::kGame1);
  EXPECT_EQ(GameColumnOfKey('2'), GameColumn::kGame2);
  EXPECT_EQ(GameColumnOfKey('3'), GameColumn::kGame3);
  for (char key : {'0', '4', 'A', '\0'}) EXPECT_EQ(GameColumnOfKey(key), std::nullopt);
  for (GameColumn game : kGameColumns) {
    // Indexes count from 0 while keys and weights count from 1: kGame3 has index 2, key 3 and
    // weight 3.
    EXPECT_EQ(KeyOf(game), '1' + IndexOf(game));
    EXPECT_EQ(WeightOf(game), 1 + IndexOf(game));
  }
}

}  // namespace
}  // namespace kubo
