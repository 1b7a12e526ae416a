// The new sheet, cell values and the check of a value entering a cell.
#include "rules/sheet.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/game_error.h"

namespace kubo {
namespace {

TEST(ResetSheetTest, OpensEveryCellAndTouchesNothingElse) {
  GameState game;
  game.dice_set = {1, 2, 3, 4, 5};
  game.rolls_used = 2;
  // One box and one total are filled, rows 4 and 18, so the reset has to clear the computed rows
  // as well as the scores.
  game.score_sheet.Cell(4, 2) = 12;
  game.score_sheet.Cell(18, 3) = 250;
  ResetSheet(game);
  for (int g = 1; g <= kGames; ++g) {
    for (int row = 1; row <= kSheetRows; ++row) {
      EXPECT_EQ(game.score_sheet.Cell(row, g), std::nullopt) << row;
    }
  }
  EXPECT_EQ(game.dice_set, (std::array<int16_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(game.rolls_used, 2);
}

// An open cell is an empty optional, not a stored 0. CellValue turns it into 0 so that sums can
// include boxes not yet filled.
TEST(CellValueTest, AnOpenCellCountsZero) {
  ScoreSheet sheet;
  EXPECT_EQ(CellValue(sheet, 3, 1), 0);
  EXPECT_EQ(CellValue(sheet, 16, 1), 0);
  for (int16_t value : {0, 7, 105, 375}) {
    sheet.Cell(14, 1) = value;
    EXPECT_EQ(CellValue(sheet, 14, 1), value);
  }
}

// Game 1 is left untouched as the open case. A box holding 0 is used up, so openness depends on
// whether a value is present, not on its size.
TEST(IsOpenBoxTest, AScoreOfZeroFillsTheBox) {
  ScoreSheet sheet;
  sheet.Cell(3, 2) = 0;
  sheet.Cell(3, 3) = 15;
  EXPECT_TRUE(IsOpenBox(sheet, 3, 1));
  EXPECT_FALSE(IsOpenBox(sheet, 3, 2));
  EXPECT_FALSE(IsOpenBox(sheet, 3, 3));
}

// Both ends of the accepted 16-bit range, 0 and 32767, come back unchanged; -1 is the nearest
// value that must throw.
TEST(RequireSheetValueTest, NegativeValuesFailWithFiveInTheScreensSection) {
  EXPECT_EQ(RequireSheetValue(0), 0);
  EXPECT_EQ(RequireSheetValue(32767), 32767);
  try {
    RequireSheetValue(-1);
    FAIL() << "no failure";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), error_value::kIllegalFunctionCall);
    EXPECT_EQ(error.location(), 999);
  }
}

}  // namespace
}  // namespace kubo
