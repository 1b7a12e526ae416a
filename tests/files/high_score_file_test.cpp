// The high-score file: created, read for the best scores and updated at the end of a
// game (with the offer that follows a rewrite), with whole-screen checks.
#include "files/high_score_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/context_files.h"
#include "support/file_text.h"
#include "support/offer_screen.h"
#include "support/screen_text.h"
#include "support/test_context.h"
#include "terminal/pc_colours.h"
#include "turn/top_players_screen.h"

namespace kubo {
namespace {

using testing::ReadBestScores;
using testing::UpdateHighScores;

using testing::EmptyScoreLine;
using testing::FullScoreTable;
using testing::PaddedName;
using testing::ScoreFileOf;
using testing::ScoreLine;
using testing::Standing;

using testing::ScreenRow;

using testing::RowText;

constexpr std::string_view kFile = "KUBOLAN.SCO";

class HighScoresTest : public ::testing::Test {
 protected:
  HighScoresTest() {
    t_.ctx.run.player_name = PaddedName("ALICE");
    t_.ctx.failure_handling = FailureHandling::kErrorScreen;
  }
  const Screen& screen() { return t_.console.screen(); }
  std::string File() { return t_.dir.Read(kFile).value_or("<none>"); }
  // Updates with `score`; the screen shows a marker first so that an untouched screen
  // can be told from a cleared one.
  void Update(double score) {
    t_.console.PrintAt("marker", kLightGreyOnBlack, 1, 1);
    UpdateHighScores(t_.ctx, score);
  }
  std::pair<ErrorValue, int> FailureOf(void (*operation)(ProgramContext&)) {
    try {
      operation(t_.ctx);
    } catch (const GameError& error) {
      t_.ctx.files.Abandon();
      return {error.value(), error.location().value_or(-1)};
    }
    ADD_FAILURE() << "no failure";
    return {};
  }
  void ExpectOfferShown() { testing::ExpectOfferShown(screen()); }

  testing::TestContext t_;
};

TEST_F(HighScoresTest, FirstRunCreatesEmptyTable) {
  EXPECT_FALSE(EnsureHighScoreFile(t_.ctx.files));
  std::string expected;
  for (int i = 0; i < 50; ++i) expected += EmptyScoreLine();
  EXPECT_EQ(File(), expected);
  EXPECT_EQ(t_.ctx.run.top_score_text, "");
  EXPECT_EQ(t_.ctx.run.personal_best_text, "");

  EXPECT_TRUE(EnsureHighScoreFile(t_.ctx.files));
  ReadBestScores(t_.ctx);
  EXPECT_EQ(t_.ctx.run.top_score_text, "   0");
  EXPECT_EQ(t_.ctx.run.personal_best_text, "");
}

TEST_F(HighScoresTest, BestScores) {
  t_.dir.Write(kFile, ScoreFileOf({{"BOB", 1125}, {"ALICE", 250}, {"ALICE", 100}}));
  ReadBestScores(t_.ctx);
  EXPECT_EQ(t_.ctx.run.top_score_text, "1125");
  EXPECT_EQ(t_.ctx.run.personal_best_text, " 250");

  // A player who signed in with a leading blank finds the entry that lost it.
  t_.ctx.run.player_name = PaddedName(" BOB");
  ReadBestScores(t_.ctx);
  EXPECT_EQ(t_.ctx.run.personal_best_text, "1125");

  // No entry of the player leaves the text as it was.
  t_.ctx.run.player_name = PaddedName("CY");
  ReadBestScores(t_.ctx);
  EXPECT_EQ(t_.ctx.run.personal_best_text, "1125");
}

// Read whole before every game, the table gives the board the texts of the same
// entries: an empty entry still ends the search for the player's entry, a name read
// back empty does not.
TEST_F(HighScoresTest, BestScoresComeFromTheSameEntriesAfterTheWholeReading) {
  t_.ctx.run.personal_best_text = "  12";
  t_.dir.Write(kFile,
               testing::ScoreFileText({testing::ScoreEntry("BOB", 900), testing::EmptyScoreEntry(),
                                       testing::ScoreEntry("ALICE", 300)}));
  ReadBestScores(t_.ctx);
  EXPECT_EQ(t_.ctx.run.top_score_text, " 900");
  EXPECT_EQ(t_.ctx.run.personal_best_text, "  12");
  t_.dir.Write(kFile, testing::ScoreFileText({testing::ScoreEntry("BOB", 900), ", 40 ",
                                              testing::ScoreEntry("ALICE", 300)}));
  ReadBestScores(t_.ctx);
  EXPECT_EQ(t_.ctx.run.personal_best_text, " 300");
}

TEST_F(HighScoresTest, FirstGameTakesEntryOneEvenWithZero) {
  CreateHighScoreFile(t_.ctx.files);
  t_.terminal.Type("N");
  Update(0);
  EXPECT_EQ(File(), ScoreFileOf({{"ALICE", 0}}));
  ExpectOfferShown();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
}

TEST_F(HighScoresTest, SameNameAndScoreChangesNothing) {
  const std::string before = ScoreFileOf({{"BOB", 300}, {"ALICE", 250}});
  t_.dir.Write(kFile, before);
  t_.terminal.Type("N");
  Update(250);
  EXPECT_EQ(File(), before);
  EXPECT_EQ(RowText(screen(), 1), ScreenRow("marker"));  // no offer
  EXPECT_EQ(t_.terminal.keys_left(), 1u);

  // With a leading blank typed at sign-in it is still the same player.
  t_.ctx.run.player_name = PaddedName(" ALICE");
  Update(250);
  EXPECT_EQ(File(), before);
}

TEST_F(HighScoresTest, FullTableAndTheScoreOfEntryFifty) {
  const std::string before = ScoreFileOf(FullScoreTable());
  t_.dir.Write(kFile, before);
  t_.terminal.Type("NN");
  Update(510);  // equal to entry 50: not entered
  EXPECT_EQ(File(), before);
  EXPECT_EQ(RowText(screen(), 1), ScreenRow("marker"));

  Update(995);  // replaces entry 50 and rises past every lower score
  std::vector<Standing> expected = FullScoreTable();
  expected.pop_back();
  expected.insert(expected.begin() + 1, {"ALICE", 995});
  EXPECT_EQ(File(), ScoreFileOf(expected));
  ExpectOfferShown();
}

TEST_F(HighScoresTest, NewScoreRanksBelowEqualOnes) {
  t_.dir.Write(kFile, ScoreFileOf({{"A", 300}, {"B", 200}, {"C", 200}, {"D", 100}}));
  t_.terminal.Type("N");
  Update(200);
  EXPECT_EQ(File(), ScoreFileOf({{"A", 300}, {"B", 200}, {"C", 200}, {"ALICE", 200}, {"D", 100}}));
}

TEST_F(HighScoresTest, ShortNameSurvivesARewrite) {
  t_.ctx.run.player_name = PaddedName("AL");
  CreateHighScoreFile(t_.ctx.files);
  t_.terminal.Type("NNN");
  Update(50);
  EXPECT_EQ(File(), ScoreFileOf({{"AL", 50}}));
  t_.ctx.run.player_name = PaddedName("BOB");
  Update(80);
  EXPECT_EQ(File(), ScoreFileOf({{"BOB", 80}, {"AL", 50}}));  // AL keeps its blanks
  t_.ctx.run.player_name = PaddedName("AL");
  ReadBestScores(t_.ctx);
  EXPECT_EQ(t_.ctx.run.personal_best_text, "  50");
  Update(50);
  EXPECT_EQ(File(), ScoreFileOf({{"BOB", 80}, {"AL", 50}}));
  EXPECT_EQ(t_.terminal.keys_left(), 1u);
}

TEST_F(HighScoresTest, EmptyNameReadBackIsAnEmptyEntry) {
  std::string bytes = ScoreLine("BOB", 90) + ", 0 \r\n";
  for (int i = 2; i < 50; ++i) bytes += ScoreLine("X" + std::to_string(i), 10);
  t_.dir.Write(kFile, bytes);
  t_.terminal.Type("N");
  Update(20);
  std::vector<Standing> expected = {{"BOB", 90}, {"ALICE", 20}};
  for (int i = 2; i < 50; ++i) expected.push_back({"X" + std::to_string(i), 10});
  EXPECT_EQ(File(), ScoreFileOf(expected));
}

TEST_F(HighScoresTest, HandMadeNamesTheFileCannotHoldLoseThoseCharactersNotTheirScores) {
  // Quoted items may hold a comma or a line end, and an unquoted one a quote; written
  // back as they stand they would put every later entry out of step.
  std::string bytes =
      "\"SMITH, JO\", 300 \r\n\"LINE\r\nBREAK\", 200 \r\n" + ScoreLine("O\"NEIL", 150);
  for (int i = 3; i < 50; ++i) bytes += EmptyScoreLine();
  t_.dir.Write(kFile, bytes);
  t_.terminal.Type("NN");
  Update(160);
  const std::string expected =
      ScoreFileOf({{"SMITH  JO", 300}, {"LINE  BREAK", 200}, {"ALICE", 160}, {"O NEIL", 150}});
  EXPECT_EQ(File(), expected);
  // The table reads back in step: another game enters below the last of them.
  t_.ctx.run.player_name = PaddedName("BOB");
  Update(100);
  EXPECT_EQ(File(), ScoreFileOf({{"SMITH  JO", 300},
                                 {"LINE  BREAK", 200},
                                 {"ALICE", 160},
                                 {"O NEIL", 150},
                                 {"BOB", 100}}));
}

// One reader for every reading of the file, each told how far to read: the entries it
// gives and where a file of four entries, none of them empty, stops it.
TEST(HighScoreReaderTest, EachReachStopsWhereItsReadingDoes) {
  const std::string bytes =
      ScoreLine("BOB", 900) + ScoreLine("ALICE", 500) + ScoreLine("CY", 0) + ScoreLine("DAN", 40);
  struct Case {
    HighScoreReach reach;
    std::vector<std::string> names;  // the entries given, in order
    bool ends_early;                 // whether the reading meets the end of the file
  };
  const Case cases[] = {
      {HighScoreReach::kPlayersEntry, {"BOB", "ALICE"}, false},
      {HighScoreReach::kListEnd, {"BOB", "ALICE", "CY"}, false},
      {HighScoreReach::kWholeTable, {"BOB", "ALICE", "CY", "DAN"}, true},
  };
  const std::string player = PaddedName("ALICE");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reach));
    TextReader text(bytes, "KUBOLAN.SCO");
    HighScoreReader entries(text, c.reach, player);
    std::vector<std::string> names;
    bool ended_early = false;
    try {
      while (const std::optional<HighScoreEntry> entry = entries.Next()) {
        names.push_back(entry->name);
      }
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), ErrorValue::kInputPastEndOfFile);
      ended_early = true;
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(ended_early, c.ends_early);
  }
  // An empty entry ends every reading but the update's; a name as read is given as it
  // is, so a name too long to fill fails only where a reading fills it.
  const std::string with_empty = std::string(31, 'N') + ", 7 \r\n" + EmptyScoreLine();
  TextReader text(with_empty, "KUBOLAN.SCO");
  HighScoreReader entries(text, HighScoreReach::kPlayersEntry, player);
  EXPECT_EQ(entries.Next()->name.size(), 31u);
  EXPECT_TRUE(entries.Next()->name.starts_with(".."));
  EXPECT_FALSE(entries.Next().has_value());
  EXPECT_THROW(FilledName(std::string(31, 'N'), ' '), GameError);
}

// The check before a game: all 50 entries read as the update reads them, then every
// score, empty entries included, as the board shows the best score; each failure names
// the file the reader reads.
TEST(CheckedHighScoreTableTest, ReadsEveryEntryAndChecksEveryScore) {
  std::vector<std::string> long_last(49, testing::EmptyScoreEntry());
  long_last.push_back(std::string(31, 'N') + ", 5 ");
  struct Case {
    const char* what;
    std::string bytes;
    ErrorValue value;
    std::string detail;
  };
  const Case cases[] = {
      {"49 lines", testing::ShortScoreFile(49), ErrorValue::kInputPastEndOfFile,
       "KUBOLAN.PND: the file ends early"},
      {"a name too long at entry 50", testing::ScoreFileText(long_last),
       ErrorValue::kIllegalFunctionCall,
       "KUBOLAN.PND: the name \"" + std::string(31, 'N') + "\" is longer than 30 characters"},
      {"a hidden score", testing::HiddenScoreFile(" 99999999"), ErrorValue::kOverflow,
       "KUBOLAN.PND: the score 99999999 cannot be shown on the board"},
      {"an empty entry's score", testing::ScoreFileText({PaddedName("", '.') + ", 40000 "}),
       ErrorValue::kOverflow, "KUBOLAN.PND: the score 40000 cannot be shown on the board"},
      {"a hidden negative score", testing::HiddenScoreFile("-5"), ErrorValue::kIllegalFunctionCall,
       "KUBOLAN.PND: the score -5 cannot be shown on the board"},
      // The table is read whole before its scores are checked.
      {"a hidden score in a short table", testing::HiddenScoreFile(" 99999999").substr(0, 20 * 37),
       ErrorValue::kInputPastEndOfFile, "KUBOLAN.PND: the file ends early"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextReader reader(c.bytes, "KUBOLAN.PND");
    try {
      ReadCheckedHighScoreTable(reader);
      ADD_FAILURE() << "taken";
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), c.value);
      EXPECT_EQ(error.file(), "KUBOLAN.PND");
      EXPECT_EQ(error.detail(), c.detail);
    }
  }
  // The update at the end of a game reads the table as it always has.
  TextReader end(testing::HiddenScoreFile(" 99999999"), "KUBOLAN.SCO");
  EXPECT_EQ(ReadHighScoreTable(end)[2].score, 99999999);
  // A sound table comes back as that reading gives it, a name read back empty as an
  // empty entry.
  const std::string sound = testing::ScoreFileText({testing::ScoreEntry("ANN", 32767), ", 0 "});
  TextReader checked(sound, "KUBOLAN.SCO");
  TextReader plain(sound, "KUBOLAN.SCO");
  const HighScoreTable table = ReadCheckedHighScoreTable(checked);
  EXPECT_EQ(table[0].name, PaddedName("ANN"));
  EXPECT_EQ(table[0].score, 32767);
  EXPECT_EQ(table[1].name, PaddedName("", '.'));
  const HighScoreTable same = ReadHighScoreTable(plain);
  for (int i = 0; i < kHighScoreTableSize; ++i) {
    EXPECT_EQ(table[i].name, same[i].name);
    EXPECT_EQ(table[i].score, same[i].score);
  }
}

TEST_F(HighScoresTest, FileCutShortFailsWhereItIsRead) {
  std::string bytes;
  for (int i = 1; i <= 10; ++i) bytes += ScoreLine("P" + std::to_string(i), 100 - i);
  t_.dir.Write(kFile, bytes);
  EXPECT_EQ(FailureOf(ReadBestScores), std::make_pair(ErrorValue::kInputPastEndOfFile, 999));
  EXPECT_EQ(FailureOf([](ProgramContext& c) { UpdateHighScores(c, 5); }),
            std::make_pair(ErrorValue::kInputPastEndOfFile, 20));
  EXPECT_EQ(t_.dir.Read(kFile), bytes);

  t_.dir.Write(kFile, std::string(31, 'N') + ", 5 \r\n");
  EXPECT_EQ(FailureOf(ReadBestScores), std::make_pair(ErrorValue::kIllegalFunctionCall, 999));

  std::filesystem::remove(t_.dir.PathOf(kFile));
  EXPECT_EQ(FailureOf(ReadBestScores), std::make_pair(ErrorValue::kFileNotFound, 999));
  // The open's own section.
  EXPECT_EQ(FailureOf([](ProgramContext& c) { UpdateHighScores(c, 5); }),
            std::make_pair(ErrorValue::kFileNotFound, 999));
  EXPECT_EQ(FailureOf([](ProgramContext& c) { ShowTopPlayers(c.console, c.files); }),
            std::make_pair(ErrorValue::kFileNotFound, 999));
}

}  // namespace
}  // namespace kubo
