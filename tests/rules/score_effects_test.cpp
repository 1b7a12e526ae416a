// Entering scores: the boxes, the QUINZOR count, extra QUINZORs and every total.
#include "rules/score_effects.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/game_error.h"
#include "rules/sheet.h"
#include "support/score_like_a_turn.h"

namespace kubo {
namespace {

class ScoreEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSheet(game_); }

  // Scores the dice under `key` in game `g` the way a turn does.
  void Score(std::array<int16_t, 5> dice, const std::string& key, int g) {
    ASSERT_TRUE(testing::ScoreLikeATurn(game_, dice, key, g));
  }

  const std::optional<int16_t>& Cell(int row, int g) const {
    return game_.score_sheet.Cell(row, g);
  }

  GameState game_;
};

TEST_F(ScoreEffectsTest, FirstScoreTotalsAllThreeGames) {
  Score({2, 2, 2, 5, 5}, "9", 2);
  EXPECT_EQ(Cell(9, 2), 25);
  for (int g : {1, 3}) {
    EXPECT_EQ(Cell(14, g), 0);
    EXPECT_EQ(Cell(15, g), 0);
    EXPECT_EQ(Cell(16, g), 0);
    EXPECT_EQ(Cell(17, g), 0);
    EXPECT_EQ(Cell(18, g), 0);
  }
  EXPECT_EQ(Cell(17, 2), 25);
  EXPECT_EQ(Cell(18, 2), 25);
  EXPECT_EQ(game_.total_points, 50);
  EXPECT_EQ(game_.grand_total, 50);
}

TEST_F(ScoreEffectsTest, ZeroScoreFillsTheBox) {
  Score({1, 2, 3, 4, 6}, "C", 1);
  EXPECT_EQ(Cell(12, 1), 0);
  EXPECT_FALSE(IsOpenBox(game_.score_sheet, 12, 1));
  EXPECT_EQ(game_.quinzor_state, 1);
}

TEST_F(ScoreEffectsTest, UpperBonusNeedsSixtyThree) {
  Score({6, 6, 6, 6, 6}, "6", 1);  // 30
  Score({5, 5, 5, 5, 5}, "5", 1);  // 25
  Score({2, 2, 2, 1, 3}, "2", 1);  // 6
  Score({1, 3, 4, 5, 6}, "1", 1);  // 1
  EXPECT_EQ(Cell(14, 1), 62);
  EXPECT_EQ(Cell(15, 1), 0);
  EXPECT_EQ(Cell(16, 1), 62);

  // 63 with three upper boxes still open.
  Score({6, 6, 6, 6, 6}, "6", 2);
  Score({5, 5, 5, 5, 5}, "5", 2);
  Score({4, 4, 1, 2, 3}, "4", 2);
  EXPECT_EQ(Cell(14, 2), 63);
  EXPECT_EQ(Cell(15, 2), 35);
  EXPECT_EQ(Cell(16, 2), 98);
  EXPECT_EQ(Cell(18, 2), 98);
}

TEST_F(ScoreEffectsTest, GamesWeighOneTwoAndThree) {
  // A combined total of 100 in one game, the others empty.
  for (int g = 1; g <= kGames; ++g) {
    ResetSheet(game_);
    game_.score_sheet.Cell(1, g) = 5;
    game_.score_sheet.Cell(2, g) = 5;
    game_.score_sheet.Cell(7, g) = 30;
    game_.score_sheet.Cell(8, g) = 30;
    game_.score_sheet.Cell(13, g) = 30;
    UpdateTotals(game_);
    EXPECT_EQ(Cell(18, g), 100);
    EXPECT_EQ(game_.total_points, 100 * g);
    EXPECT_EQ(game_.grand_total, 100 * g);
  }
}

TEST_F(ScoreEffectsTest, UpperSumOfOneHundredFiveKeepsAllDigits) {
  for (int face = 1; face <= 6; ++face) {
    const auto f = static_cast<int16_t>(face);
    Score({f, f, f, f, f}, std::string(1, static_cast<char>('0' + face)), 3);
  }
  EXPECT_EQ(Cell(14, 3), 105);
  EXPECT_EQ(Cell(15, 3), 35);
  EXPECT_EQ(Cell(16, 3), 140);
  EXPECT_EQ(Cell(18, 3), 140);
  EXPECT_EQ(game_.total_points, 420);
}

TEST_F(ScoreEffectsTest, ZeroInQuinzorBoxesCountsTowardTheThree) {
  Score({1, 2, 3, 4, 6}, "C", 1);
  Score({1, 2, 3, 4, 6}, "C", 2);
  EXPECT_EQ(game_.quinzor_state, 2);
  // The third box filled with five of a kind: 50, and no extra QUINZOR.
  Score({5, 5, 5, 5, 5}, "C", 3);
  EXPECT_EQ(Cell(12, 3), 50);
  EXPECT_EQ(game_.quinzor_state, 4);
  EXPECT_EQ(game_.extra_quinzors, 0);
  EXPECT_EQ(game_.grand_total, game_.total_points);

  // Five 4s under FOURS now count as an extra QUINZOR.
  Score({4, 4, 4, 4, 4}, "4", 1);
  EXPECT_EQ(Cell(4, 1), 20);
  EXPECT_EQ(game_.extra_quinzors, 1);
  EXPECT_EQ(game_.grand_total, game_.total_points + 100);
  EXPECT_EQ(game_.quinzor_state, 4);

  // Any box, even one that scores 0 for it.
  Score({2, 2, 2, 2, 2}, "B", 2);
  EXPECT_EQ(Cell(11, 2), 0);
  EXPECT_EQ(game_.extra_quinzors, 2);
  EXPECT_EQ(game_.grand_total, game_.total_points + 200);

  // Dice that are not five of a kind earn nothing extra.
  Score({2, 2, 2, 2, 3}, "D", 3);
  EXPECT_EQ(game_.extra_quinzors, 2);
}

TEST_F(ScoreEffectsTest, FiveOfAKindBeforeTheThirdBoxEarnsNothingExtra) {
  Score({3, 3, 3, 3, 3}, "C", 1);
  Score({6, 6, 6, 6, 6}, "C", 2);
  Score({6, 6, 6, 6, 6}, "6", 1);
  Score({2, 2, 2, 2, 2}, "D", 3);
  EXPECT_EQ(game_.quinzor_state, 2);
  EXPECT_EQ(game_.extra_quinzors, 0);
  EXPECT_EQ(game_.grand_total, game_.total_points);
  EXPECT_EQ(game_.total_points, (50 + 30) + 2 * 50 + 3 * 10);
}

TEST_F(ScoreEffectsTest, RestoredExtraQuinzorsCountOnlyOnceAllThreeAreFilled) {
  // A resumed game brings its counters along; the grand total adds them from the
  // first score on.
  game_.score_sheet.Cell(12, 1) = 50;
  game_.score_sheet.Cell(12, 2) = 50;
  game_.score_sheet.Cell(12, 3) = 0;
  game_.quinzor_state = 4;
  game_.extra_quinzors = 3;
  Score({1, 1, 2, 3, 4}, "1", 1);
  EXPECT_EQ(game_.total_points, (50 + 2) + 2 * 50 + 3 * 0);
  EXPECT_EQ(game_.grand_total, game_.total_points + 300);
}

TEST_F(ScoreEffectsTest, HighestGrandTotalIsReached) {
  // The three QUINZOR boxes first, then five sixes everywhere but the large straight
  // of game 3.
  for (int g = 1; g <= 3; ++g) Score({6, 6, 6, 6, 6}, "C", g);
  for (int g = 1; g <= 3; ++g) {
    for (char key : std::string_view("123456789ABD")) {
      if (g == 3 && key == 'B') {
        Score({2, 3, 4, 5, 6}, "B", g);
      } else {
        const int16_t face = key >= '1' && key <= '6' ? key - '0' : 6;
        Score({face, face, face, face, face}, std::string(1, key), g);
      }
    }
  }
  EXPECT_EQ(game_.extra_quinzors, 35);
  EXPECT_EQ(game_.grand_total, kHighestGrandTotal);
}

TEST_F(ScoreEffectsTest, TotalsThatNoCellCanHoldFailInTheirSections) {
  const struct {
    const char* what;
    int first_row;  // the boxes of game 1 given `box` before the score
    int last_row;
    int box;
    int extra_quinzors;  // quinzor_state is 4 throughout
    int16_t value;
    std::optional<int32_t> location;
  } cases[] = {
      // Beyond 16 bits: an overflow in the section of the step that enters the score
      // (20, see StepSectionTest).
      {"lower total", 7, 11, 9999, 0, error_value::kOverflow, std::nullopt},
      {"grand total", 1, 0, 0, 400, error_value::kOverflow, std::nullopt},
      // Below 0: refused as it enters the sheet, in the section of the screens.
      {"upper sum", 2, 2, -7, 0, error_value::kIllegalFunctionCall, 999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSheet(game_);
    for (int row = c.first_row; row <= c.last_row; ++row) {
      game_.score_sheet.Cell(row, 1) = static_cast<int16_t>(c.box);
    }
    game_.quinzor_state = 4;
    game_.extra_quinzors = static_cast<int16_t>(c.extra_quinzors);
    try {
      Score({1, 2, 3, 4, 6}, "D", 1);
      ADD_FAILURE() << "no failure";
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), c.value);
      EXPECT_EQ(error.location(), c.location);
    }
  }
}

}  // namespace
}  // namespace kubo
