// Naming a box and entering scores: the refusal of a used box, the QUINZOR count and
// the extra QUINZORs, and the totals that follow.
#include "rules/score_effects.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "core/game_error.h"
#include "rules/sheet.h"
#include "rules/totals.h"
#include "support/score_like_a_turn.h"

namespace kubo {
namespace {

using enum Category;
using enum GameColumn;

class ScoreEffectsTest : public ::testing::Test {
 protected:
  // Scores the dice in a box the way a turn does.
  void Score(const DiceSet& dice, Category category, GameColumn game) {
    ASSERT_TRUE(testing::ScoreLikeATurn(game_, dice, category, game));
  }

  const std::optional<int16_t>& Box(Category category, GameColumn game) const {
    return game_.score_sheet.Box(category, game);
  }
  Totals TotalsNow() const { return TotalsOf(game_); }

  GameState game_;
};

TEST_F(ScoreEffectsTest, AnOpenBoxTakesTheScoreOfTheDice) {
  game_.dice_set = {2, 2, 2, 5, 5};
  const GameState before = game_;
  EXPECT_EQ(ChooseBox(game_, kFullHouse, kGame2), BoxChoice(TurnScore{kFullHouse, kGame2, 25}));
  EXPECT_EQ(ChooseBox(game_, kFourOfAKind, kGame1), BoxChoice(TurnScore{kFourOfAKind, kGame1, 0}));
  EXPECT_EQ(game_, before);  // naming a box changes nothing

  EnterScore(game_, TurnScore{kFullHouse, kGame2, 25});
  EXPECT_EQ(Box(kFullHouse, kGame2), 25);
  EXPECT_EQ(TotalsNow().Of(kGame2).lower_total, 25);
  EXPECT_EQ(TotalsNow().total_points, 50);
}

TEST_F(ScoreEffectsTest, AUsedBoxIsRefusedAlsoWhenItHoldsZero) {
  Score({1, 2, 3, 4, 6}, kQuinzor, kGame1);  // 0
  Score({6, 6, 6, 6, 6}, kSixes, kGame3);    // 30
  game_.dice_set = {5, 5, 5, 5, 5};
  const GameState before = game_;
  EXPECT_EQ(ChooseBox(game_, kQuinzor, kGame1), BoxChoice(BoxRefusal::kAlreadyUsed));
  EXPECT_EQ(ChooseBox(game_, kSixes, kGame3), BoxChoice(BoxRefusal::kAlreadyUsed));
  EXPECT_EQ(game_, before);
  // The same category of another game is open.
  EXPECT_EQ(ChooseBox(game_, kQuinzor, kGame2), BoxChoice(TurnScore{kQuinzor, kGame2, 50}));
}

TEST_F(ScoreEffectsTest, ZeroInQuinzorBoxesCountsTowardTheThree) {
  Score({1, 2, 3, 4, 6}, kQuinzor, kGame1);
  EXPECT_EQ(Box(kQuinzor, kGame1), 0);
  EXPECT_EQ(game_.quinzor_state, 1);
  Score({1, 2, 3, 4, 6}, kQuinzor, kGame2);
  EXPECT_EQ(game_.quinzor_state, 2);
  // The third box filled with five of a kind: 50, and no extra QUINZOR.
  Score({5, 5, 5, 5, 5}, kQuinzor, kGame3);
  EXPECT_EQ(Box(kQuinzor, kGame3), 50);
  EXPECT_EQ(game_.quinzor_state, 4);
  EXPECT_EQ(game_.extra_quinzors, 0);
  EXPECT_EQ(TotalsNow().grand_total, TotalsNow().total_points);

  // Five 4s under FOURS now count as an extra QUINZOR.
  Score({4, 4, 4, 4, 4}, kFours, kGame1);
  EXPECT_EQ(Box(kFours, kGame1), 20);
  EXPECT_EQ(game_.extra_quinzors, 1);
  EXPECT_EQ(TotalsNow().grand_total, TotalsNow().total_points + 100);
  EXPECT_EQ(game_.quinzor_state, 4);

  // Any box, even one that scores 0 for it.
  Score({2, 2, 2, 2, 2}, kLargeStraight, kGame2);
  EXPECT_EQ(Box(kLargeStraight, kGame2), 0);
  EXPECT_EQ(game_.extra_quinzors, 2);
  EXPECT_EQ(TotalsNow().grand_total, TotalsNow().total_points + 200);

  // Dice that are four of a kind earn nothing extra.
  Score({2, 2, 2, 2, 3}, kChance, kGame3);
  EXPECT_EQ(game_.extra_quinzors, 2);
}

TEST_F(ScoreEffectsTest, FiveOfAKindBeforeTheThirdBoxEarnsNothingExtra) {
  Score({3, 3, 3, 3, 3}, kQuinzor, kGame1);
  Score({6, 6, 6, 6, 6}, kQuinzor, kGame2);
  Score({6, 6, 6, 6, 6}, kSixes, kGame1);
  Score({2, 2, 2, 2, 2}, kChance, kGame3);
  EXPECT_EQ(game_.quinzor_state, 2);
  EXPECT_EQ(game_.extra_quinzors, 0);
  EXPECT_EQ(TotalsNow().total_points, (50 + 30) + 2 * 50 + 3 * 10);
  EXPECT_EQ(TotalsNow().grand_total, TotalsNow().total_points);
}

TEST_F(ScoreEffectsTest, RestoredExtraQuinzorsCountOnceAllThreeAreFilled) {
  // A resumed game brings its counters along; the grand total adds them.
  game_.score_sheet.Box(kQuinzor, kGame1) = 50;
  game_.score_sheet.Box(kQuinzor, kGame2) = 50;
  game_.score_sheet.Box(kQuinzor, kGame3) = 0;
  game_.quinzor_state = 4;
  game_.extra_quinzors = 3;
  Score({1, 1, 2, 3, 4}, kAces, kGame1);
  EXPECT_EQ(game_.extra_quinzors, 3);
  EXPECT_EQ(TotalsNow().total_points, (50 + 2) + 2 * 50 + 3 * 0);
  EXPECT_EQ(TotalsNow().grand_total, TotalsNow().total_points + 300);
}

TEST_F(ScoreEffectsTest, HighestGrandTotalIsReached) {
  // The three QUINZOR boxes first, then five sixes everywhere but the large straight
  // of game 3, five of each face in its own upper box.
  for (GameColumn g : kGameColumns) Score({6, 6, 6, 6, 6}, kQuinzor, g);
  for (GameColumn g : kGameColumns) {
    for (Category category : kCategories) {
      if (category == kQuinzor) continue;
      if (g == kGame3 && category == kLargeStraight) {
        Score({2, 3, 4, 5, 6}, category, g);
        continue;
      }
      const auto face = static_cast<int16_t>(IsUpper(category) ? FaceOf(category) : 6);
      Score({face, face, face, face, face}, category, g);
    }
  }
  EXPECT_FALSE(AnyBoxOpen(game_.score_sheet));
  EXPECT_EQ(game_.extra_quinzors, 35);
  EXPECT_EQ(TotalsNow().grand_total, kHighestGrandTotal);
  EXPECT_EQ(FinalScore(game_), kHighestGrandTotal);
}

TEST_F(ScoreEffectsTest, ATotalThatNoNumberCanHoldFailsAsTheScoreEnters) {
  for (Category category :
       {kThreeOfAKind, kFourOfAKind, kFullHouse, kSmallStraight, kLargeStraight}) {
    game_.score_sheet.Box(category, kGame1) = 9999;
  }
  game_.dice_set = {1, 2, 3, 4, 6};
  try {
    EnterScore(game_, TurnScore{kChance, kGame1, 16});
    ADD_FAILURE() << "no failure";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kOverflow);
  }
}

}  // namespace
}  // namespace kubo
