// The top-players offer and the two-column list, with whole-screen checks.
#include "turn/top_players_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/high_score_file.h"
#include "support/file_text.h"
#include "support/offer_screen.h"
#include "support/screen_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::EmptyScoreLine;
using testing::FullScoreTable;
using testing::PaddedName;
using testing::RowForegrounds;
using testing::RowText;
using testing::ScoreFileOf;
using testing::ScoreLine;
using testing::ScreenRow;
using testing::Standing;

constexpr std::string_view kFile = "KUBOLAN.SCO";

// The leading colons on the base class matter: inside this namespace plain testing means the
// project's own helper namespace, which would hide the GoogleTest one.
class TopPlayersTest : public ::testing::Test {
 protected:
  TopPlayersTest() { t_.flow.failure_handling = FailureHandling::kErrorScreen; }
  const Screen& screen() { return t_.console.screen(); }
  // The qualified call reaches the free helper; an unqualified one would find this member, which
  // takes no argument.
  void ExpectOfferShown() { testing::ExpectOfferShown(screen()); }

  testing::TestContext t_;
};

// Q and 1 must each be read and passed over before N answers the offer. The check for no keys left
// shows that all three were consumed, and the offer must still be on the screen afterwards.
TEST_F(TopPlayersTest, OfferRedrawsOnOtherKeys) {
  CreateHighScoreFile(t_.files);
  t_.terminal.Type("Q1N");
  OfferTopPlayers(t_.console, t_.files);
  ExpectOfferShown();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
}

TEST_F(TopPlayersTest, ListShowsEntriesUpToScoreZero) {
  // ZED's zero ends the list, so YO is left out although its score of 5 is above zero. The reader
  // stops at the first zero instead of skipping it.
  t_.dir.Write(kFile, ScoreFileOf({{"JOHN SMITH", 1125}, {"AL", 250}, {"ZED", 0}, {"YO", 5}}));
  // Y accepts the offer and x answers the page prompt that follows the list.
  t_.terminal.Type("Yx");
  OfferTopPlayers(t_.console, t_.files);
  // The screen as the final page prompt waited for its key.
  const Screen& shown = t_.terminal.presented();
  // Every row starts out blank and only the drawn ones are filled in, so a stray line for ZED or
  // YO on rows 8 or 9 would fail. Index 0 stands for screen row 1.
  std::vector<std::string> expected(25, ScreenRow(""));
  expected[0] = ScreenRow(std::string(21, ' ') + "KUBOLANDIA        TOP        PLAYERS");
  expected[2] =
      ScreenRow("Player's Name                    Score  Player's Name                    Score");
  expected[5] = ScreenRow("JOHN SMITH....................    1125");
  expected[6] = ScreenRow("AL............................     250");
  expected[23] = ScreenRow(std::string(20, ' ') + "Press <ANY KEY> to Continue, <E> to End");
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(RowText(shown, row), expected[row - 1]) << "row " << row;
  }
  // Each digit is the foreground of one cell. The title takes 36 cells after 21 blanks, the
  // headings 78 (two of 38 with a gap of 2), and an entry 38, made of a 30-cell name and an 8-cell
  // score.
  EXPECT_EQ(RowForegrounds(shown, 1).substr(21, 36), std::string(36, '4'));
  EXPECT_EQ(RowForegrounds(shown, 3).substr(0, 78), std::string(78, '3'));
  EXPECT_EQ(RowForegrounds(shown, 6).substr(0, 38), std::string(38, '2'));
  // After the list the screen is clear.
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(RowText(screen(), row), ScreenRow(""));
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
}

TEST_F(TopPlayersTest, ThirtyFirstEntryBringsThePagePrompt) {
  std::vector<Standing> thirty;
  // Scores fall from 399 to 370, so each row identifies its entry. Fifteen entries fill rows 6 to
  // 20 of the left column, and P16 with 384 starts the right one beside P1.
  for (int i = 1; i <= 30; ++i) thirty.push_back({"P" + std::to_string(i), 400 - i});
  t_.dir.Write(kFile, ScoreFileOf(thirty));

  // "E" at the prompt ends the list with its first page on the screen.
  t_.terminal.Type("Ex");
  ShowTopPlayers(t_.console, t_.files);
  const Screen& shown = t_.terminal.presented();
  EXPECT_EQ(RowText(shown, 6), ScreenRow("P1............................     399  "
                                         "P16...........................     384"));
  EXPECT_EQ(RowText(shown, 20), ScreenRow("P15...........................     385  "
                                          "P30...........................     370"));
  // The typed E is echoed right after the prompt text, hence the doubled ending. Both keys must be
  // used up, so x is read after the E.
  EXPECT_EQ(RowText(shown, 24),
            ScreenRow(std::string(20, ' ') + "Press <ANY KEY> to Continue, <E> to EndE"));
  EXPECT_EQ(t_.terminal.keys_left(), 0u);

  // Any other key shows the page head alone, since entry 31 is empty.
  t_.terminal.Type("  ");
  ShowTopPlayers(t_.console, t_.files);
  const Screen& second = t_.terminal.presented();
  EXPECT_EQ(RowText(second, 1),
            ScreenRow(std::string(21, ' ') + "KUBOLANDIA        TOP        PLAYERS"));
  // Entries would begin on row 6, so blank rows here show that nothing from the first page
  // remains.
  for (int row = 4; row <= 23; ++row) EXPECT_EQ(RowText(second, row), ScreenRow("")) << row;
  EXPECT_EQ(RowText(second, 24),
            ScreenRow(std::string(20, ' ') + "Press <ANY KEY> to Continue, <E> to End"));
}

TEST_F(TopPlayersTest, ListRunsOverPages) {
  std::vector<Standing> all = FullScoreTable();
  t_.dir.Write(kFile, ScoreFileOf(all));
  // The first space turns the page and the second answers the prompt under entries 31 to 50.
  t_.terminal.Type("  ");
  ShowTopPlayers(t_.console, t_.files);
  const Screen& shown = t_.terminal.presented();
  EXPECT_EQ(RowText(shown, 6), ScreenRow("P31...........................     700  "
                                         "P46...........................     550"));
  EXPECT_EQ(RowText(shown, 10), ScreenRow("P35...........................     660  "
                                          "P50...........................     510"));
  // The right column holds only P46 to P50, on rows 6 to 10, so from row 11 its half, starting at
  // offset 40, is blank while the left column runs on to P45 on row 20.
  EXPECT_EQ(RowText(shown, 11).substr(40), std::string(40, ' '));
  EXPECT_EQ(RowText(shown, 20), ScreenRow("P45...........................     560"));
}

}  // namespace
}  // namespace kubo
