// The console operations over a scripted terminal.
#include "console/console.h"

#include <gtest/gtest.h>

#include "support/scripted_terminal.h"
#include "support/screen_text.h"

namespace kubo {
namespace {

using testing::ScriptedTerminal;
using testing::VirtualClock;

// Members are built in declaration order, so clock_ has to come before the terminal and the
// console that are constructed with it.
class ConsoleTest : public ::testing::Test {
 protected:
  VirtualClock clock_;
  ScriptedTerminal terminal_{clock_};
  Console console_{terminal_, clock_};
};

TEST_F(ConsoleTest, PrintAtSetsColoursAndLeavesCursorBehindText) {
  // Two characters from column 39 leave the cursor at 41. Columns count from 1 and substr from 0,
  // so offset 38 is column 39.
  console_.PrintAt("By", 7, 0, 3, 39);
  EXPECT_EQ(console_.screen().cursor_row(), 3);
  EXPECT_EQ(console_.screen().cursor_column(), 41);
  console_.WriteText("!");
  EXPECT_EQ(testing::RowText(console_.screen(), 3).substr(38, 3), "By!");
}

TEST_F(ConsoleTest, WaitKeyUpperCasesAndEchoes) {
  terminal_.Type("x");
  // The blank at column 53 puts the cursor at 54, where the echoed key must appear.
  console_.PrintAt(" ", 3, 0, 21, 53);
  EXPECT_EQ(console_.WaitKey(), "X");
  EXPECT_EQ(console_.screen().At(21, 54).character, 'X');
  EXPECT_EQ(console_.LastKey(), "X");
}

TEST_F(ConsoleTest, KeyDuringPauseEndsItAndStaysQueued) {
  terminal_.Press("\r", 1500);
  console_.Pause(5);
  EXPECT_EQ(clock_.NowMs(), 1500);
  EXPECT_EQ(console_.WaitKey(), "\r");
}

TEST_F(ConsoleTest, KeysTypedBeforePauseDoNotShortenIt) {
  // This key is queued at 0 ms, before the pause starts, so the full 3000 ms pass.
  terminal_.PressAt("a", 0);
  console_.Pause(3);
  EXPECT_EQ(clock_.NowMs(), 3000);
  EXPECT_EQ(console_.WaitKey(), "A");
}

}  // namespace
}  // namespace kubo
