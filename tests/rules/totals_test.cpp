// The totals of the three games, the points and the grand total, as the boxes and the
// QUINZOR counters give them, each at the edge of its rule.
#include "rules/totals.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "core/game_error.h"
#include "rules/sheet.h"

namespace kubo {
namespace {

using enum Category;
using enum GameColumn;

struct Box {
  Category category;
  GameColumn game;
  int16_t score;
};

GameState GameWith(const std::vector<Box>& boxes, int16_t quinzor_state = 0,
                   int16_t extra_quinzors = 0) {
  GameState game;
  for (const Box& box : boxes) game.score_sheet.Box(box.category, box.game) = box.score;
  game.quinzor_state = quinzor_state;
  game.extra_quinzors = extra_quinzors;
  return game;
}

TEST(TotalsTest, AnEmptySheetTotalsZero) {
  const Totals totals = TotalsOf(GameState{});
  EXPECT_EQ(totals, Totals{});
  EXPECT_EQ(FinalScore(GameState{}), 0);
}

TEST(TotalsTest, EachTotalOfAGameAtTheEdgesOfItsRule) {
  const struct {
    const char* what;
    std::vector<Box> boxes;  // all in game 1
    GameTotals totals;
  } cases[] = {
      {"the upper sum counts aces and sixes, every upper box",
       {{kAces, kGame1, 1}, {kSixes, kGame1, 6}},
       {7, 0, 7, 0, 7}},
      {"an upper sum of 62 earns no bonus",
       {{kSixes, kGame1, 30}, {kFives, kGame1, 25}, {kTwos, kGame1, 6}, {kAces, kGame1, 1}},
       {62, 0, 62, 0, 62}},
      {"63 earns 35, with upper boxes still open",
       {{kSixes, kGame1, 30}, {kFives, kGame1, 25}, {kFours, kGame1, 8}},
       {63, 35, 98, 0, 98}},
      {"the upper sum can reach 105",
       {{kAces, kGame1, 5},
        {kTwos, kGame1, 10},
        {kThrees, kGame1, 15},
        {kFours, kGame1, 20},
        {kFives, kGame1, 25},
        {kSixes, kGame1, 30}},
       {105, 35, 140, 0, 140}},
      {"the lower total counts three of a kind and chance, every lower box",
       {{kThreeOfAKind, kGame1, 10}, {kChance, kGame1, 20}},
       {0, 0, 0, 30, 30}},
      {"the lower boxes never count above",
       {{kFullHouse, kGame1, 25}, {kQuinzor, kGame1, 50}},
       {0, 0, 0, 75, 75}},
      {"the combined total takes the upper total with its bonus",
       {{kSixes, kGame1, 30}, {kFives, kGame1, 25}, {kFours, kGame1, 8}, {kChance, kGame1, 16}},
       {63, 35, 98, 16, 114}},
      {"a box of 0 adds nothing", {{kAces, kGame1, 0}, {kQuinzor, kGame1, 0}}, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Totals totals = TotalsOf(GameWith(c.boxes));
    EXPECT_EQ(totals.Of(kGame1), c.totals);
    EXPECT_EQ(totals.Of(kGame2), GameTotals{});
    EXPECT_EQ(totals.Of(kGame3), GameTotals{});
    EXPECT_EQ(totals.total_points, c.totals.combined_total);
  }
}

TEST(TotalsTest, GamesWeighOneTwoAndThree) {
  // A combined total of 100 in one game, the others empty.
  for (GameColumn g : kGameColumns) {
    SCOPED_TRACE(KeyOf(g));
    const GameState game = GameWith({{kAces, g, 5},
                                     {kTwos, g, 5},
                                     {kThreeOfAKind, g, 30},
                                     {kFourOfAKind, g, 30},
                                     {kChance, g, 30}});
    const Totals totals = TotalsOf(game);
    EXPECT_EQ(totals.Of(g).combined_total, 100);
    EXPECT_EQ(totals.total_points, 100 * (1 + IndexOf(g)));
    EXPECT_EQ(totals.grand_total, totals.total_points);
  }
  // All three at once: 10 + 2 x 20 + 3 x 30.
  const GameState game =
      GameWith({{kChance, kGame1, 10}, {kChance, kGame2, 20}, {kChance, kGame3, 30}});
  EXPECT_EQ(TotalsOf(game).total_points, 140);
}

TEST(TotalsTest, ExtraQuinzorsCountOnceAllThreeQuinzorBoxesAreFilled) {
  const std::vector<Box> boxes = {{kQuinzor, kGame1, 50}, {kChance, kGame2, 20}};
  const struct {
    int16_t quinzor_state;
    int16_t extra_quinzors;
    int grand_total;
  } cases[] = {
      // Restored from a save: two boxes filled, extras that cannot count yet.
      {2, 3, 90},
      // While the score that fills the third box is entered, and after it.
      {3, 1, 190},
      {4, 0, 90},
      {4, 1, 190},
      {4, 3, 390},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "state " << c.quinzor_state << ", extras " << c.extra_quinzors);
    const GameState game = GameWith(boxes, c.quinzor_state, c.extra_quinzors);
    const Totals totals = TotalsOf(game);
    EXPECT_EQ(totals.total_points, 50 + 2 * 20);
    EXPECT_EQ(totals.grand_total, c.grand_total);
    EXPECT_EQ(FinalScore(game), c.grand_total);
    EXPECT_EQ(ExtraQuinzorPoints(game), 100 * c.extra_quinzors);
  }
}

TEST(TotalsTest, TotalsFollowTheBoxesWhenTheyChange) {
  GameState game = GameWith({{kSixes, kGame3, 30}, {kFives, kGame3, 25}, {kFours, kGame3, 4}});
  EXPECT_EQ(TotalsOf(game).Of(kGame3).upper_bonus, 0);
  game.score_sheet.Box(kFours, kGame3) = 8;
  EXPECT_EQ(TotalsOf(game).Of(kGame3).upper_bonus, 35);
  EXPECT_EQ(TotalsOf(game).grand_total, 3 * 98);
  ResetSheet(game);
  EXPECT_EQ(TotalsOf(game), Totals{});
}

TEST(TotalsTest, TotalsThatNoNumberCanHoldFailInTheirSections) {
  const struct {
    const char* what;
    std::vector<Category> categories;  // the boxes of game 1 given `box`
    int16_t box;
    int16_t extra_quinzors;  // quinzor_state is 4 throughout
    ErrorValue value;
    std::optional<int32_t> location;
  } cases[] = {
      // Beyond 16 bits: an overflow in the section of whatever computes the totals
      // (the step that enters the score: 20, see StepSectionTest).
      {"lower total",
       {kThreeOfAKind, kFourOfAKind, kFullHouse, kSmallStraight, kLargeStraight},
       9999,
       0,
       ErrorValue::kOverflow,
       std::nullopt},
      {"grand total", {}, 0, 400, ErrorValue::kOverflow, std::nullopt},
      // Below 0: refused as a value of the sheet, in the section of the screens.
      {"upper sum", {kTwos}, -7, 0, ErrorValue::kIllegalFunctionCall, 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Box> boxes = {{kChance, kGame1, 16}};
    for (Category category : c.categories) boxes.push_back({category, kGame1, c.box});
    try {
      TotalsOf(GameWith(boxes, 4, c.extra_quinzors));
      ADD_FAILURE() << "no failure";
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), c.value);
      EXPECT_EQ(error.location(), c.location);
    }
  }
}

}  // namespace
}  // namespace kubo
