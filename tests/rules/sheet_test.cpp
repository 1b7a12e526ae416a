// The open sheet, cell values and face counts.
#include "rules/sheet.h"

#include <gtest/gtest.h>

#include "core/game_error.h"
#include "rules/face_counts.h"

namespace kubo {
namespace {

TEST(ResetSheetTest, OpenTextsInEveryCellAndNothingElseTouched) {
  GameState game;
  game.dice_set = {1, 2, 3, 4, 5};
  game.rolls_used = 2;
  game.score_sheet.Cell(4, 2) = "12";
  game.score_sheet.Cell(18, 3) = "250";
  ResetSheet(game);
  for (int g = 1; g <= kGames; ++g) {
    for (int row = 1; row <= 15; ++row) EXPECT_EQ(game.score_sheet.Cell(row, g), "..");
    for (int row = 16; row <= 18; ++row) EXPECT_EQ(game.score_sheet.Cell(row, g), "...");
  }
  EXPECT_EQ(game.dice_set, (std::array<int16_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(game.rolls_used, 2);
}

TEST(CellValueTest, ReadsTheWholeNumberShown) {
  ScoreSheet sheet;
  const struct {
    const char* text;
    int value;
  } cases[] = {{"..", 0},  {"...", 0},  {" 0", 0},    {" 7", 7},   {"25", 25},
               {"  0", 0}, {" 63", 63}, {"105", 105}, {"375", 375}};
  for (const auto& c : cases) {
    sheet.Cell(14, 1) = c.text;
    EXPECT_EQ(CellValue(sheet, 14, 1), c.value) << c.text;
  }
}

TEST(CellValueTest, NumberTooLargeForItsFieldIsAnOverflow) {
  ScoreSheet sheet;
  sheet.Cell(1, 1) = "99999";  // only a save file edited by hand can hold this
  try {
    CellValue(sheet, 1, 1);
    FAIL() << "no failure";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), error_value::kOverflow);
  }
}

TEST(IsOpenBoxTest, OnlyTwoDotsAreOpen) {
  ScoreSheet sheet;
  sheet.Cell(3, 1) = "..";
  sheet.Cell(3, 2) = " 0";
  sheet.Cell(3, 3) = "15";
  EXPECT_TRUE(IsOpenBox(sheet, 3, 1));
  EXPECT_FALSE(IsOpenBox(sheet, 3, 2));
  EXPECT_FALSE(IsOpenBox(sheet, 3, 3));
}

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

TEST(CountFacesTest, UnrolledDiceCountNothing) {
  GameState game;
  CountFaces(game);
  EXPECT_EQ(game.face_counts, (std::array<int16_t, 6>{}));
}

}  // namespace
}  // namespace kubo
