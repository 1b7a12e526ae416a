// The new sheet, another game's counters, open boxes and the check of a sheet's value.
#include "rules/sheet.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/game_error.h"

namespace kubo {
namespace {

using enum Category;
using enum GameColumn;

// Checks which parts of a game the two resets clear, when a box counts as open, and which values a
// sheet accepts. A box is an optional number: empty means open, and any number, 0 included, means
// filled. The resets run one after the other on the same game, so the second starts from a sheet
// already emptied.
TEST(ResetSheetTest, OpensEveryBoxAndTouchesNothingElse) {
  GameState game;
  game.dice_set = {1, 2, 3, 4, 5};
  game.rolls_used = 2;
  game.quinzor_state = 4;
  game.extra_quinzors = 2;
  game.score_sheet.Box(kFours, kGame2) = 12;
  game.score_sheet.Box(kChance, kGame3) = 0;
  ResetSheet(game);
  for (GameColumn g : kGameColumns) {
    for (Category category : kCategories) {
      EXPECT_EQ(game.score_sheet.Box(category, g), std::nullopt) << KeyOf(category);
    }
  }
  EXPECT_EQ(game.dice_set, (DiceSet{1, 2, 3, 4, 5}));
  EXPECT_EQ(game.rolls_used, 2);
  EXPECT_EQ(game.quinzor_state, 4);
  EXPECT_EQ(game.extra_quinzors, 2);

  // This reset clears the two counters that ResetSheet left at 4 and 2, and still keeps the dice.
  ResetForAnotherGame(game);
  EXPECT_EQ(game.quinzor_state, 0);
  EXPECT_EQ(game.extra_quinzors, 0);
  EXPECT_EQ(game.dice_set, (DiceSet{1, 2, 3, 4, 5}));
}

TEST(IsOpenBoxTest, AScoreOfZeroFillsTheBox) {
  ScoreSheet sheet;
  sheet.Box(kThrees, kGame2) = 0;
  sheet.Box(kThrees, kGame3) = 15;
  EXPECT_TRUE(IsOpenBox(sheet, kThrees, kGame1));
  EXPECT_FALSE(IsOpenBox(sheet, kThrees, kGame2));
  EXPECT_FALSE(IsOpenBox(sheet, kThrees, kGame3));
  EXPECT_TRUE(IsOpenBox(sheet, kFours, kGame2));
}

TEST(AnyBoxOpenTest, TheGameGoesOnUntilTheLastBoxIsFilled) {
  ScoreSheet sheet;
  EXPECT_TRUE(AnyBoxOpen(sheet));
  for (GameColumn g : kGameColumns) {
    // Filling with 0 shows that a box is closed by holding a value, not by earning points.
    for (Category category : kCategories) sheet.Box(category, g) = 0;
  }
  EXPECT_FALSE(AnyBoxOpen(sheet));
  // Any one box open, the first or the last, keeps it going.
  for (const auto& [category, game] : {std::pair{kAces, kGame1}, std::pair{kChance, kGame3}}) {
    // Just one box is open at each check; it is filled again afterwards so that the next pair is
    // tested alone.
    sheet.Box(category, game).reset();
    EXPECT_TRUE(AnyBoxOpen(sheet));
    sheet.Box(category, game) = 0;
  }
}

TEST(RequireSheetValueTest, NegativeValuesFailWithFiveInTheScreensSection) {
  EXPECT_EQ(RequireSheetValue(0), 0);
  EXPECT_EQ(RequireSheetValue(32767), 32767);
  try {
    RequireSheetValue(-1);
    // Reached only if nothing was thrown; it records the failure and leaves the test.
    FAIL() << "no failure";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kIllegalFunctionCall);
    // No section surrounds the call here, so the 999 comes from the check itself.
    EXPECT_EQ(error.location(), 999);
  }
}

}  // namespace
}  // namespace kubo
