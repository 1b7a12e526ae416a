// The title screen and the name entry, as screens.
#include <gtest/gtest.h>

#include "flow/name_entry.h"
#include "flow/title_screen.h"
#include "support/screen_text.h"
#include "support/test_context.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

using testing::ScreenRow;

using testing::RowBackgrounds;
using testing::RowForegrounds;
using testing::RowText;
using testing::TestContext;

TEST(TitleScreen, DrawsTitleThenChoicesAndEndsOnX) {
  TestContext h;
  h.terminal.Type("qx");
  EXPECT_EQ(TitleScreen(h.console), Step::kExit);
  EXPECT_EQ(RowText(h.screen(), 1), ScreenRow("K U B O   L A N D I A", 29));
  EXPECT_EQ(RowText(h.screen(), 3), ScreenRow("By", 39));
  EXPECT_EQ(RowText(h.screen(), 8), ScreenRow("Version      Release Date      Author", 21));
  EXPECT_EQ(RowText(h.screen(), 9).substr(22, 21), "1.7          05/05/91");
  EXPECT_EQ(RowText(h.screen(), 18), ScreenRow("ANSI support required to play this game!", 20));
  EXPECT_EQ(RowText(h.screen(), 20), ScreenRow("Press (X) to return to DOS", 27));
  // The last key is echoed right behind the blank at column 53.
  EXPECT_EQ(RowText(h.screen(), 21), ScreenRow("Press (RETURN) to continue X", 27));
  EXPECT_EQ(RowForegrounds(h.screen(), 1).substr(28, 21), std::string(21, '2'));
  EXPECT_EQ(RowBackgrounds(h.screen(), 18).substr(19, 40), std::string(40, '7'));
  EXPECT_EQ(RowForegrounds(h.screen(), 18).substr(19, 40), std::string(40, '0'));
  // "Press ( ) to return to DOS" in magenta with the X in cyan.
  EXPECT_EQ(RowForegrounds(h.screen(), 20), std::string(26, '7') +
                                                "5555555355555555555555555"
                                                "5" +
                                                std::string(28, '7'));
  // "q" was pressed as soon as the pause began and ended it.
  EXPECT_EQ(h.clock.NowMs(), 0);
}

TEST(TitleScreen, EnterDuringThePauseLeadsOnWithoutAnotherKey) {
  TestContext h;
  h.terminal.Press(kEnterKey, 1200);
  EXPECT_EQ(TitleScreen(h.console), Step::kNameEntry);
  EXPECT_EQ(h.clock.NowMs(), 1200);
  EXPECT_EQ(RowText(h.screen(), 21).substr(26, 26), "Press (RETURN) to continue");
  EXPECT_EQ(h.terminal.keys_left(), 0u);
}

TEST(TitleScreen, KeysOtherThanXAndEnterAreIgnored) {
  TestContext h;
  // Typed before the pause: they do not shorten it, then the key loop ignores them.
  h.terminal.PressAt(Key('a'), 0);
  h.terminal.PressAt(ExtendedKey(72), 0);
  h.terminal.PressAt(kEnterKey, 3500);
  EXPECT_EQ(TitleScreen(h.console), Step::kNameEntry);
  EXPECT_EQ(h.clock.NowMs(), 3500);
}

TEST(NameEntry, DrawsTheNameScreenInTheInheritedColours) {
  TestContext h;
  h.console.PrintAt(" ", kCyanOnBlack, 21, 53);  // as the title's key loop leaves them
  h.terminal.Type("al\r");
  EXPECT_EQ(NameEntry(h.console, h.flow.run.player_name), Step::kHighScoreCheck);
  EXPECT_EQ(h.flow.run.player_name, "AL" + std::string(28, ' '));
  EXPECT_EQ(RowText(h.screen(), 3), ScreenRow("Enter Player's Name as You Want It", 23));
  EXPECT_EQ(RowText(h.screen(), 4), ScreenRow("To Appear in The High Score File", 24));
  EXPECT_EQ(RowText(h.screen(), 7), ScreenRow("al" + std::string(28, '_'), 25));
  EXPECT_EQ(RowText(h.screen(), 9),
            ScreenRow("NOTE: To have your name added to the file that will be uploaded", 10));
  EXPECT_EQ(RowText(h.screen(), 10),
            ScreenRow("      to your favorite BBS, it MUST match one of the names in", 10));
  EXPECT_EQ(RowText(h.screen(), 11), ScreenRow("      the .CFG file.", 10));
  for (int row : {3, 7, 9}) {
    EXPECT_EQ(RowForegrounds(h.screen(), row), std::string(80, '3')) << row;
    EXPECT_EQ(RowBackgrounds(h.screen(), row), std::string(80, '0')) << row;
  }
  // The cursor went to column 1 of the row below the field.
  EXPECT_EQ(h.screen().cursor_row(), 8);
  EXPECT_EQ(h.screen().cursor_column(), 1);
}

TEST(NameEntry, PlayerNameUpperCasesOnlyLettersAndKeepsBlanks) {
  EXPECT_EQ(PlayerNameOf(" Bob"), " BOB" + std::string(26, ' '));
  EXPECT_EQ(PlayerNameOf("zoë-7"), "ZOë-7" + std::string(25, ' ').substr(0, 24));
}

TEST(NameEntry, LengthRuleShowsTheMessageThenAFreshScreen) {
  TestContext h;
  h.terminal.Type("a\r");
  h.terminal.Press(Key('B'), 6000);  // after the 5-second message, on the fresh screen
  h.terminal.Type("o\r");
  EXPECT_EQ(NameEntry(h.console, h.flow.run.player_name), Step::kHighScoreCheck);
  EXPECT_EQ(h.flow.run.player_name, "BO" + std::string(28, ' '));
  EXPECT_EQ(h.clock.NowMs(), 6000);
  EXPECT_EQ(RowText(h.screen(), 22), std::string(80, ' '));
}

TEST(NameEntry, RefusedNamesShowTheirMessage) {
  struct Case {
    std::string typed;
    int message_row;  // 0: accepted
  };
  const Case cases[] = {
      {"", 22},
      {"A", 22},
      {std::string(31, 'N'), 22},
      {std::string(30, 'N'), 0},
      {"A,B", 23},
      {"\"Q", 23},
      {"Q\"", 23},
      {"   ", 23},
      {"..X", 23},
      {"  ..X", 23},
      {"A..", 0},
      {".X", 0},
      {" Bob", 0},
  };
  for (const Case& c : cases) {
    TestContext h;
    h.terminal.KeepHistory();
    h.terminal.Type(c.typed + "\r");
    if (c.message_row == 0) {
      EXPECT_EQ(NameEntry(h.console, h.flow.run.player_name), Step::kHighScoreCheck) << c.typed;
      continue;
    }
    EXPECT_THROW(NameEntry(h.console, h.flow.run.player_name), GameError)
        << c.typed;  // the script ends on the message
    const std::string message =
        c.message_row == 22
            ? "Max characters allowed = 30, Min. Allowed = 2.  Please re-enter..."
            : "A name may not be blank, start with \"..\" or hold a comma or a quote.";
    // The message as presented for the 5-second pause, then a fresh name screen.
    const auto& history = h.terminal.history();
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(RowText(history[history.size() - 2], c.message_row), ScreenRow(message, 10))
        << c.typed;
    EXPECT_EQ(RowText(h.terminal.presented(), c.message_row), std::string(80, ' ')) << c.typed;
    EXPECT_EQ(RowText(h.terminal.presented(), 7), ScreenRow(std::string(30, '_'), 25)) << c.typed;
  }
}

}  // namespace
}  // namespace kubo
