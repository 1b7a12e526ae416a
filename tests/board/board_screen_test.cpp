// The board drawn through the real console, row by row against its pictures.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

#include "board/board_layout.h"
#include "board/dice_view.h"
#include "board/message_panel.h"
#include "board/score_sheet_view.h"
#include "core/game_error.h"
#include "core/number_text.h"
#include "rules/sheet.h"
#include "support/board_colours.h"
#include "support/picture.h"
#include "support/score_like_a_turn.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "terminal/console.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

using testing::BoardColourMismatches;
using testing::ScreenSpan;

// Checks what the board drawing leaves on the screen, using a real console over a scripted
// terminal and a virtual clock. A test puts a state into game_, through Score or by setting
// fields, calls a drawing function and reads screen(). Larger areas are compared with picture
// fixtures and a colour check, single fields with literal text. Where the extent of a drawing
// matters, FillWithMarker comes first and WrittenCells afterwards tells which cells changed. Rows
// and columns count from 1.
class BoardScreenTest : public ::testing::Test {
 protected:
  const Screen& screen() const { return console_.screen(); }

  // Compares the rows `first_row` to `last_row` of the screen with a picture, from
  // `first_column` on.
  void ExpectPicture(const std::string& fixture, int first_column, int width, int first_row,
                     int last_row) {
    for (const std::string& mismatch : testing::PictureMismatches(
             screen(), fixture, {first_row, last_row, first_column, width})) {
      ADD_FAILURE() << mismatch;
    }
  }

  void ExpectBoardColours() {
    for (const std::string& mismatch : BoardColourMismatches(screen())) ADD_FAILURE() << mismatch;
  }

  // Scores dice in a box the way a turn does.
  void Score(const DiceSet& dice, Category category, GameColumn game) {
    // A failed ASSERT returns from this helper alone; the calling test runs on and may report
    // further mismatches.
    ASSERT_TRUE(testing::ScoreLikeATurn(game_, dice, category, game));
  }

  // Fills every cell with a marker, so that a later drawing shows what it wrote.
  void FillWithMarker() {
    for (int row = 1; row <= kScreenRows; ++row) {
      console_.PrintAt(std::string(kScreenColumns, '#'), Colours{1, 1}, row, 1);
    }
  }

  // A blank drawn over the marker counts as written, but a change of colours alone does not show
  // here.
  std::set<std::pair<int, int>> WrittenCells() const {
    std::set<std::pair<int, int>> cells;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        if (screen().At(row, column).character != '#') cells.insert({row, column});
      }
    }
    return cells;
  }

  // Members are built in the order declared: the terminal needs the clock, and the console needs
  // both.
  testing::VirtualClock clock_;
  testing::ScriptedTerminal terminal_{clock_};
  Console console_{terminal_, clock_};
  GameState game_;
};

TEST_F(BoardScreenTest, EmptyBoardMatchesItsPicture) {
  // Old text goes on row 24 first, so the comparison of rows 1 to 25 also covers what the drawing
  // does with a screen already in use.
  console_.PrintAt("leftover", kLightGreyOnBlack, 24, 1);
  DrawBoard(console_, "", "");
  ExpectPicture("board/empty_board.txt", 1, kScreenColumns, 1, 25);
  ExpectBoardColours();
}

TEST_F(BoardScreenTest, EmptyBoardColourRows) {
  DrawBoard(console_, "", "");
  // The header bar, and the menu line with three keys.
  EXPECT_EQ(testing::RowBackgrounds(screen(), 1),
            std::string(33, '0') + std::string(45, '7') + "00");
  // Index 32 is column 33, so the colour 4 cells stand at columns 33 and 79, on either side of the
  // bar in columns 34 to 78.
  EXPECT_EQ(testing::RowForegrounds(screen(), 1).substr(32, 47), "4" + std::string(45, '0') + "4");
  // The span starts at column 33, which puts the three background 7 cells at columns 36, 43 and
  // 58.
  EXPECT_EQ(testing::RowBackgrounds(screen(), 6).substr(32, 32),
            "00070000007000000000000007000000");
  // This span starts at column 35; its foreground 0 cells fall on columns 36, 43 and 58 again, the
  // same three keys.
  EXPECT_EQ(testing::RowForegrounds(screen(), 6).substr(34, 25), "3033333303333333333333303");
}

TEST_F(BoardScreenTest, MidGameBoardMatchesItsPicture) {
  ResetSheet(game_);
  // The six upper boxes of the first game come to 3 + 8 + 9 + 12 + 15 + 18 = 65.
  Score({1, 1, 1, 5, 6}, Category::kAces, GameColumn::kGame1);
  Score({2, 2, 2, 2, 5}, Category::kTwos, GameColumn::kGame1);
  Score({3, 3, 3, 1, 2}, Category::kThrees, GameColumn::kGame1);
  Score({4, 4, 4, 1, 2}, Category::kFours, GameColumn::kGame1);
  Score({5, 5, 5, 1, 2}, Category::kFives, GameColumn::kGame1);
  Score({6, 6, 6, 1, 2}, Category::kSixes, GameColumn::kGame1);
  Score({4, 4, 4, 5, 5}, Category::kThreeOfAKind, GameColumn::kGame1);
  Score({2, 2, 3, 3, 3}, Category::kFullHouse, GameColumn::kGame1);
  Score({1, 2, 3, 4, 6}, Category::kSmallStraight, GameColumn::kGame1);
  Score({6, 6, 6, 6, 6}, Category::kQuinzor, GameColumn::kGame1);
  Score({6, 6, 5, 4, 2}, Category::kChance, GameColumn::kGame1);
  Score({1, 1, 3, 4, 6}, Category::kAces, GameColumn::kGame2);
  Score({1, 3, 4, 5, 6}, Category::kChance, GameColumn::kGame2);
  // The dice and the count are set after the last Score call, so that none of those calls can
  // alter the roll shown. One roll used leaves 2.
  game_.dice_set = {4, 4, 2, 6, 4};
  game_.rolls_used = 1;

  // This text lies inside the message panel, which spans rows 13 to 15 and columns 35 to 63.
  console_.PrintAt("leftover", kLightGreyOnBlack, 14, 40);
  DrawFullBoard(console_, game_, TotalsOnBoard::kComputed, FormatNumberField(412, 4),
                FormatNumberField(275, 4));
  ExpectPicture("board/mid_game_board.txt", 1, kScreenColumns, 1, 25);
  ExpectBoardColours();
}

TEST_F(BoardScreenTest, NewSheetBeforeTheFirstRoll) {
  ResetSheet(game_);
  DrawFullBoard(console_, game_, TotalsOnBoard::kOpen, "", "");
  // Each game takes five columns from 17 on. Two-character fields fill columns 19-20, 24-25 and
  // 29-30; the three-character totals below start one column further left and end in the same
  // place.
  for (int screen_row : {3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19}) {
    EXPECT_EQ(ScreenSpan(screen(), screen_row, 17, 15), "  ..   ..   .. ") << screen_row;
  }
  for (int screen_row : {11, 20, 21, 22}) {
    EXPECT_EQ(ScreenSpan(screen(), screen_row, 17, 15), " ...  ...  ... ") << screen_row;
  }
  EXPECT_EQ(ScreenSpan(screen(), 19, 75, 4), "   0");
  EXPECT_EQ(ScreenSpan(screen(), 20, 75, 4), "   0");
  EXPECT_EQ(ScreenSpan(screen(), 22, 75, 4), "   0");
  EXPECT_EQ(ScreenSpan(screen(), 9, 65, 2), " 3");
  // No die is drawn: the bars between the places stay two columns wide.
  for (int row = 20; row <= 22; ++row) {
    // The place of die 1 is columns 34 to 38. While it is undrawn, column 38 holds a bar next to
    // the one in column 39; drawing the die replaces the first of the two.
    EXPECT_EQ(ScreenSpan(screen(), row, 33, 31), "█    ██    ██    ██    ██    ██");
  }
  EXPECT_EQ(ScreenSpan(screen(), 4, 70, 4), "    ");
  EXPECT_EQ(ScreenSpan(screen(), 7, 70, 4), "    ");
  ExpectBoardColours();
}

TEST_F(BoardScreenTest, DiceStopAtTheFirstUnrolledDie) {
  ResetSheet(game_);
  // The 0 of the third die ends the drawing, so the 3s of dice 4 and 5 stay off the board.
  game_.dice_set = {1, 6, 0, 3, 3};
  DrawFullBoard(console_, game_, TotalsOnBoard::kOpen, "", "");
  EXPECT_EQ(ScreenSpan(screen(), 20, 33, 31), "█     █■   ■█    ██    ██    ██");
  EXPECT_EQ(ScreenSpan(screen(), 21, 33, 31), "█  ■  █■   ■█    ██    ██    ██");
  EXPECT_EQ(ScreenSpan(screen(), 22, 33, 31), "█     █■   ■█    ██    ██    ██");
}

TEST_F(BoardScreenTest, DiceBoxWithOneToFive) {
  DrawBoard(console_, "", "");
  for (int die = 1; die <= kDice; ++die) {
    // Blanking must come first: a face such as 3 writes just its pips, so pips of an earlier face
    // could remain around them.
    BlankDie(console_, die);
    DrawDieFace(console_, die, die);
  }
  ExpectPicture("board/dice_one_to_five.txt", 33, 31, 17, 23);
  ExpectBoardColours();

  // The sixes go over the faces 1 to 5 still on the board, so a pip left from the first round
  // would show in the picture.
  for (int die = 1; die <= kDice; ++die) {
    BlankDie(console_, die);
    DrawDieFace(console_, die, 6);
  }
  ExpectPicture("board/dice_five_sixes.txt", 33, 31, 20, 22);
  ExpectBoardColours();
}

TEST_F(BoardScreenTest, DieFaceWritesOnlyItsPipsAndRows) {
  FillWithMarker();
  DrawDieFace(console_, 2, 3);
  // Die n starts at column 34 + 6 * (n - 1), so die 2 covers columns 40 to 44. A 3 writes its
  // diagonal and nothing between the pips.
  EXPECT_EQ(WrittenCells(), (std::set<std::pair<int, int>>{{20, 40}, {21, 42}, {22, 44}}));
  FillWithMarker();
  // A 5 writes all 15 cells of its place, blanks between the pips included; die 5 starts at 34 + 6
  // * 4 = 58.
  DrawDieFace(console_, 5, 5);
  std::set<std::pair<int, int>> rows;
  for (int row = 20; row <= 22; ++row) {
    for (int column = 58; column <= 62; ++column) rows.insert({row, column});
  }
  EXPECT_EQ(WrittenCells(), rows);
  FillWithMarker();
  BlankDie(console_, 5);
  EXPECT_EQ(WrittenCells(), rows);
  // The markers at columns 57 and 63 survive: blanking stops short of the bars on both sides.
  EXPECT_EQ(ScreenSpan(screen(), 21, 57, 7), "#     #");
}

TEST_F(BoardScreenTest, RollsLeftField) {
  // Indexed by the rolls used, so the text is 3 minus the index: one roll used shows " 2".
  const char* texts[] = {" 3", " 2", " 1", " 0"};
  for (int used = 0; used <= 3; ++used) {
    FillWithMarker();
    game_.rolls_used = static_cast<int16_t>(used);
    ShowRollsLeft(console_, game_);
    EXPECT_EQ(ScreenSpan(screen(), 9, 64, 4), std::string("#") + texts[used] + "#");
    EXPECT_EQ(WrittenCells(), (std::set<std::pair<int, int>>{{9, 65}, {9, 66}}));
    EXPECT_EQ(screen().At(9, 65).colours, (Colours{7, 0}));
  }
}

TEST_F(BoardScreenTest, ClearMessagePanelClearsOnlyItsRows) {
  FillWithMarker();
  ClearMessagePanel(console_);
  std::set<std::pair<int, int>> panel;
  for (int row = 13; row <= 15; ++row) {
    for (int column = 35; column <= 63; ++column) panel.insert({row, column});
  }
  EXPECT_EQ(WrittenCells(), panel);
  EXPECT_EQ(screen().current_colours(), (Colours{7, 0}));
  // The cursor is left just past the last cleared cell, which is column 63 of row 15.
  EXPECT_EQ(screen().cursor_row(), 15);
  EXPECT_EQ(screen().cursor_column(), 64);
}

TEST_F(BoardScreenTest, AfterAScoreOnlyItsRowTotalsPointsAndRollsLeftAreWritten) {
  ResetSheet(game_);
  FillWithMarker();
  // Score changes the game state without touching the console, so the markers are disturbed by
  // DrawScoreSheet alone.
  Score({2, 2, 3, 3, 3}, Category::kFullHouse, GameColumn::kGame2);
  DrawScoreSheet(console_, game_, TotalsOnBoard::kComputed, Category::kFullHouse);

  std::set<std::pair<int, int>> expected;
  auto add = [&](int row, int first, int last) {
    for (int column = first; column <= last; ++column) expected.insert({row, column});
  };
  for (int g = 0; g < 3; ++g) {
    // For g = 0, 1 and 2 this gives columns 19-20, 24-25 and 29-30.
    add(15, 19 + 5 * g, 20 + 5 * g);  // the scored row
    add(9, 19 + 5 * g, 20 + 5 * g);   // upper sum and bonus
    add(10, 19 + 5 * g, 20 + 5 * g);
    for (int row : {11, 20, 21, 22}) add(row, 18 + 5 * g, 20 + 5 * g);
  }
  // Row 21 has no point total of its own; its cells right of the sheet must keep their markers.
  for (int row : {19, 20, 22}) add(row, 75, 78);
  add(9, 65, 66);
  EXPECT_EQ(WrittenCells(), expected);

  // The span begins at column 18, one before the two-character box, so its marker stays. The open
  // boxes of the scored row are redrawn as dots.
  EXPECT_EQ(ScreenSpan(screen(), 15, 18, 13), "#..###25###..");
  EXPECT_EQ(ScreenSpan(screen(), 11, 18, 13), "  0##  0##  0");
  EXPECT_EQ(ScreenSpan(screen(), 20, 18, 13), "  0## 25##  0");
  EXPECT_EQ(ScreenSpan(screen(), 21, 18, 13), "  0##  0##  0");
  EXPECT_EQ(ScreenSpan(screen(), 22, 18, 13), "  0## 25##  0");
  // The full house gives 25, and the second game counts double in the points: 2 * 25 = 50.
  EXPECT_EQ(ScreenSpan(screen(), 19, 75, 4), "  50");
  EXPECT_EQ(ScreenSpan(screen(), 9, 65, 2), " 3");
}

TEST_F(BoardScreenTest, ThreeDigitUpperSumEndsInItsGamesColumn) {
  ResetSheet(game_);
  for (Category upper : {Category::kAces, Category::kTwos, Category::kThrees, Category::kFours,
                         Category::kFives, Category::kSixes}) {
    const auto f = static_cast<int16_t>(FaceOf(upper));
    // Five dice of face f score 5 * f, so the six boxes add up to 5 * 21 = 105.
    Score({f, f, f, f, f}, upper, GameColumn::kGame1);
  }
  Score({1, 2, 3, 4, 6}, Category::kAces, GameColumn::kGame2);
  DrawFullBoard(console_, game_, TotalsOnBoard::kComputed, "", "");
  // A third digit grows to the left, into column 18, and the sum still ends in column 20. With the
  // bonus of 35 below it, the upper total is 140.
  EXPECT_EQ(ScreenSpan(screen(), 9, 17, 15), " 105    1    0 ");
  EXPECT_EQ(ScreenSpan(screen(), 10, 17, 15), "  35    0    0 ");
  EXPECT_EQ(ScreenSpan(screen(), 11, 17, 15), " 140    1    0 ");
}

TEST_F(BoardScreenTest, ResumedSheetShowsItsBoxesAndOpenTotalsUntilTheFirstScore) {
  ResetSheet(game_);
  // The boxes are filled directly, not through Score, so the Quinzor fields below have to be set
  // by hand as well.
  game_.score_sheet.Box(Category::kSixes, GameColumn::kGame1) = 30;
  game_.score_sheet.Box(Category::kQuinzor, GameColumn::kGame1) = 50;
  game_.score_sheet.Box(Category::kQuinzor, GameColumn::kGame2) = 0;
  game_.score_sheet.Box(Category::kQuinzor, GameColumn::kGame3) = 50;
  game_.quinzor_state = 4;
  game_.extra_quinzors = 1;
  DrawFullBoard(console_, game_, TotalsOnBoard::kOpen, "", "");
  ExpectPicture("board/resumed_sheet.txt", 1, 32, 1, 23);
  // The bonus points of the restored extra QUINZOR show at once, right-aligned.
  EXPECT_EQ(ScreenSpan(screen(), 19, 65, 14), "Total Pts    0");
  EXPECT_EQ(ScreenSpan(screen(), 20, 65, 14), "Bonus Pts  100");
  EXPECT_EQ(ScreenSpan(screen(), 22, 65, 14), "Grand Tot    0");
  ExpectBoardColours();

  // Once shown, the totals are those of the boxes.
  DrawFullBoard(console_, game_, TotalsOnBoard::kComputed, "", "");
  EXPECT_EQ(ScreenSpan(screen(), 9, 17, 15), "  30    0    0 ");
  // The first game holds 30 + 50 = 80, the second 0 and the third 50.
  EXPECT_EQ(ScreenSpan(screen(), 22, 17, 15), "  80    0   50 ");
  // The games weigh 1, 2 and 3: 80 + 2 * 0 + 3 * 50 = 230. The grand total adds the 100 bonus
  // points, giving 330.
  EXPECT_EQ(ScreenSpan(screen(), 19, 65, 14), "Total Pts  230");
  EXPECT_EQ(ScreenSpan(screen(), 22, 65, 14), "Grand Tot  330");
}

TEST_F(BoardScreenTest, FailureDrawingPointTotalsIsNotSwallowed) {
  ResetSheet(game_);
  game_.extra_quinzors = -1;  // its bonus points cannot be shown right-aligned
  try {
    // Open totals do not avoid the failure, because the bonus points are worked out from
    // extra_quinzors in that mode too.
    DrawScoreSheet(console_, game_, TotalsOnBoard::kOpen, Category::kThrees);
    // Reached when the drawing returns normally; an exception of another type passes the catch
    // below and fails the test by itself.
    FAIL() << "no failure";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kIllegalFunctionCall);
    EXPECT_EQ(error.location(), 999);  // the section of the field formatting itself
  }
}

}  // namespace
}  // namespace kubo
