// The choice of cursor move against capability sets with and without each move, and
// with line feeds that reach the terminal as they are or become new lines.
#include "terminal/cursor_moves.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_caps.h"

namespace kubo {
namespace {

// Every move tmux-256color has.
TerminfoCaps AllMoves() {
  // The base set already brings the moves that the cases expect but this function does not set:
  // carriage return, backspace, line feed, the move to a column and the one to a row and column.
  TerminfoCaps caps = testing::TmuxLikeCaps();
  caps.home = "\x1b[H";
  // "%i" adds one to the parameter, since terminfo counts rows from 0: row 3 goes in as 2 and
  // comes out as "\x1b[3d". The moves below by a count have no "%i".
  caps.vpa = "\x1b[%i%p1%dd";
  caps.cud = "\x1b[%p1%dB";
  caps.cuu1 = "\x1bM";
  caps.cuu = "\x1b[%p1%dA";
  caps.cuf1 = "\x1b[C";
  caps.cuf = "\x1b[%p1%dC";
  caps.cub = "\x1b[%p1%dD";
  return caps;
}

TerminfoCaps Without(std::initializer_list<std::string TerminfoCaps::*> lacking) {
  TerminfoCaps caps = AllMoves();
  // An empty string stands for a capability the terminal lacks. Pointers to members let each case
  // name the fields to empty.
  for (std::string TerminfoCaps::*capability : lacking) caps.*capability = "";
  return caps;
}

TEST(CursorMovesTest, TheCheapestMoveTheEntryOffers) {
  using T = TerminfoCaps;
  struct Case {
    const char* name;
    TerminfoCaps caps;
    // True when a line feed reaches the terminal as it is and keeps the column; false when it may
    // also return to column 1.
    bool bare_line_feed;
    // Row, column and whether the place is known. Column 81 means that the cursor is beyond the
    // last column, after a row was filled.
    CursorPlace from;
    int row;
    int column;
    std::string expected;
  };
  // The shortest string wins. From column 70 to 3, "\x1b[3G" takes 4 bytes, while "\r\x1b[2C"
  // would take 5. Where two moves tie, the table fixes the choice too: from row 10 to 3, "\x1b[3d"
  // is expected, though "\x1b[7A" is as long.
  const Case cases[] = {
      {"already there", AllMoves(), true, {5, 10, true}, 5, 10, ""},
      {"from nowhere known", AllMoves(), true, {}, 5, 10, "\x1b[5;10H"},
      {"home from nowhere known", AllMoves(), true, {}, 1, 1, "\x1b[H"},
      {"down a row and left a column", AllMoves(), true, {21, 21, true}, 22, 20, "\n\b"},
      // A line feed that may become a new line is a move down only after a carriage
      // return; one row down with cud is cheaper here.
      {"the same where line feeds are new lines",
       AllMoves(),
       false,
       {21, 21, true},
       22,
       20,
       "\x1b[1B\b"},
      {"to the start of the next row", AllMoves(), false, {21, 70, true}, 22, 1, "\r\n"},
      {"far left on the row", AllMoves(), true, {5, 70, true}, 5, 3, "\x1b[3G"},
      {"to the first column", AllMoves(), true, {5, 70, true}, 5, 1, "\r"},
      {"right by a count", AllMoves(), true, {5, 10, true}, 5, 13, "\x1b[3C"},
      {"right by one", AllMoves(), true, {5, 10, true}, 5, 11, "\x1b[C"},
      {"left by backspaces", AllMoves(), true, {5, 10, true}, 5, 8, "\b\b"},
      {"up to a row", AllMoves(), true, {10, 5, true}, 3, 5, "\x1b[3d"},
      {"up one row", AllMoves(), true, {10, 5, true}, 9, 5, "\x1bM"},
      {"home", AllMoves(), true, {7, 9, true}, 1, 1, "\x1b[H"},
      // From beyond the last column only a move to a column of its own comes first.
      {"from beyond the last column, back to it",
       AllMoves(),
       true,
       {4, 81, true},
       4,
       80,
       "\x1b[80G"},
      {"from beyond the last column, down", AllMoves(), true, {4, 81, true}, 5, 80, "\x1b[80G\n"},
      {"from beyond the last column to the next row",
       AllMoves(),
       false,
       {4, 81, true},
       5,
       1,
       "\r\n"},
      {"without cuf, cuf1 or hpa",
       Without({&T::cuf, &T::cuf1, &T::hpa}),
       true,
       {5, 10, true},
       5,
       13,
       "\x1b[5;13H"},
      {"without cub1", Without({&T::cub1}), true, {5, 10, true}, 5, 8, "\x1b[8G"},
      {"without cub1 or hpa", Without({&T::cub1, &T::hpa}), true, {5, 10, true}, 5, 8, "\x1b[2D"},
      {"without cud or cud1",
       Without({&T::cud, &T::cud1}),
       true,
       {21, 21, true},
       22,
       20,
       "\x1b[22d\b"},
      {"without any row move",
       Without({&T::cud, &T::cud1, &T::vpa}),
       true,
       {21, 21, true},
       22,
       20,
       "\x1b[22;20H"},
      {"without cr", Without({&T::cr}), true, {5, 70, true}, 6, 1, "\n\x1b[1G"},
      {"without home", Without({&T::home}), true, {7, 9, true}, 1, 1, "\r\x1b[1d"},
      {"without cuu1", Without({&T::cuu1}), true, {10, 5, true}, 9, 5, "\x1b[9d"},
  };
  for (const Case& c : cases) {
    CursorMoves moves(c.caps);
    // Has to be set before Cost and Append, since it decides whether a line feed counts as a plain
    // move down.
    moves.SetBareLineFeed(c.bare_line_feed);
    std::string out;
    CursorPlace cursor = c.from;
    EXPECT_EQ(moves.Cost(c.from, c.row, c.column), c.expected.size()) << c.name;
    moves.Append(out, cursor, c.row, c.column);
    EXPECT_EQ(out, c.expected) << c.name;
    // Append also brings the caller's cursor up to date, so the next move can start from it.
    EXPECT_TRUE(cursor.known && cursor.row == c.row && cursor.column == c.column) << c.name;
  }
}

TEST(CursorMovesTest, TheLeastCostBoundsEveryMoveAndTheCostIsTheMoveSent) {
  for (const bool bare_line_feed : {true, false}) {
    CursorMoves moves(testing::TmuxLikeCaps());
    moves.SetBareLineFeed(bare_line_feed);
    // The starts are the first corner, the middle, the place beyond the end of the last row and
    // one that is not known, whose row and column must not be relied on.
    for (const CursorPlace from : {CursorPlace{1, 1, true}, CursorPlace{12, 40, true},
                                   CursorPlace{25, 81, true}, CursorPlace{3, 80, false}}) {
      for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
          std::string out;
          CursorPlace cursor = from;
          moves.Append(out, cursor, row, column);
          // Cost and Append have to agree for each target, or a choice made by cost would send
          // more bytes than it counted. ASSERT stops at the first difference instead of reporting
          // thousands.
          ASSERT_EQ(moves.Cost(from, row, column), out.size()) << row << "," << column;
          // The least cost may be lower than the move sent but never higher; a bound that is too
          // high could rule out the best choice.
          ASSERT_LE(moves.LeastCost(from, row, column), out.size()) << row << "," << column;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kubo
