// `kubolan --scores`: the high-score table as plain text.
#include "commands/scores_listing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/high_score_file.h"
#include "support/file_text.h"
#include "support/temp_directory.h"
#include "terminal/printable_text.h"

namespace kubo {
namespace {

using testing::Crlf;
using testing::ScoreEntry;
using testing::ScoreFileText;
using testing::TempDirectory;

class ScoresListingTest : public ::testing::Test {
 protected:
  CommandOutput List(bool utf8 = true) {
    FileLayer files(dir_.path());
    return ListHighScores(files, utf8);
  }

  TempDirectory dir_;
};

TEST_F(ScoresListingTest, ListsWhatTheTopPlayersListShows) {
  dir_.Write("KUBOLAN.SCO", ScoreFileText({ScoreEntry("ALICE", " 1250"), ScoreEntry("AL", " 250"),
                                           ScoreEntry("  BOB SMITH", " 7"),
                                           ScoreEntry("CAROL", " 0"), ScoreEntry("DAVE", " 5")}));
  const CommandOutput output = List();
  // The list stops at the first score 0, as the screen does; the leading blanks of a
  // name are dropped as reading an item drops them.
  EXPECT_EQ(output.out,
            " 1  ALICE  1250\n"
            " 2  AL  250\n"
            " 3  BOB SMITH  7\n");
  EXPECT_EQ(output.err, "");
  EXPECT_EQ(output.status, 0);
}

TEST_F(ScoresListingTest, AFullTableListsFifty) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 50; ++i) lines.push_back(ScoreEntry("P" + std::to_string(i), " 100"));
  lines.back() = ScoreEntry("LAST", " 3");
  dir_.Write("KUBOLAN.SCO", ScoreFileText(lines));
  const CommandOutput output = List();
  EXPECT_TRUE(output.out.starts_with(" 1  P1  100\n 2  P2  100\n")) << output.out;
  EXPECT_TRUE(output.out.ends_with("\n49  P49  100\n50  LAST  3\n")) << output.out;
  EXPECT_EQ(output.status, 0);
}

TEST_F(ScoresListingTest, ANewFileHasNoScoresYetAndIsNeverWritten) {
  const std::string file = ScoreFileText({});
  dir_.Write("KUBOLAN.SCO", file);
  const CommandOutput output = List();
  EXPECT_EQ(output.out, "no scores yet\n");
  EXPECT_EQ(output.status, 0);
  EXPECT_EQ(dir_.Read("KUBOLAN.SCO"), file);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"KUBOLAN.SCO"});
}

TEST_F(ScoresListingTest, MissingAndDamagedFiles) {
  CommandOutput output = List();
  EXPECT_EQ(output.status, 1);
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.err,
            "kubolan: no high-score file KUBOLAN.SCO here: no game has been played in this "
            "directory\n");
  EXPECT_TRUE(dir_.Names().empty());

  // Ends before the list stops: the game's failure 62, naming the file.
  dir_.Write("KUBOLAN.SCO", Crlf({ScoreEntry("ALICE", " 50"), ScoreEntry("BOB", " 40")}));
  output = List();
  EXPECT_EQ(output.status, 1);
  EXPECT_EQ(output.out, "");
  EXPECT_TRUE(output.err.starts_with("kubolan: KUBOLAN.SCO: Input past end of file (error 62)"))
      << output.err;
  EXPECT_EQ(output.err.find('\n'), output.err.size() - 1) << output.err;

  // A name too long to fill to 30 characters: 5, and the name shown escaped.
  dir_.Write("KUBOLAN.SCO", ScoreFileText({std::string(31, 'X') + "\x1b" + ", 5 "}));
  output = List();
  EXPECT_EQ(output.status, 1);
  EXPECT_EQ(output.err, "kubolan: KUBOLAN.SCO: Illegal function call (error 5): the name \"" +
                            std::string(31, 'X') + "\\x1B\" is longer than 30 characters\n");
}

// Whatever the game refuses before a game is played on the table (its whole reading
// and the check of every score, at sign-in) is refused here with the same failure,
// naming the file, and status 1.
TEST_F(ScoresListingTest, RefusesWhatTheGameRefusesWithItsFailure) {
  const std::string cases[] = {
      // A score the board cannot show, beyond 16 bits or negative, wherever it stands.
      ScoreFileText({ScoreEntry("ZED", " 99999999")}),
      ScoreFileText({ScoreEntry("ZED", "-5")}),
      testing::HiddenScoreFile(" 99999999"),
      testing::HiddenScoreFile("-5"),
      // Bytes that are no table: the reading runs past their end.
      testing::GarbageScoreFile(),
      // Tables that end early, though the list stops at an empty entry or a 0 first.
      testing::ShortScoreFile(49),
      testing::ShortScoreFile(20),
      Crlf({ScoreEntry("ALICE", " 50"), ScoreEntry("BOB", " 0")}),
      ScoreFileText({ScoreEntry("ALICE", " 50"), std::string(31, 'X') + ", 0 "}),
  };
  for (const std::string& file : cases) {
    SCOPED_TRACE(file.substr(0, 40));
    dir_.Write("KUBOLAN.SCO", file);
    std::optional<GameError> refused;
    try {
      FileLayer files(dir_.path());
      ReadBestScores(files, testing::PaddedName("NEWCOMER"));
    } catch (const GameError& error) {
      refused = error;
    }
    ASSERT_TRUE(refused.has_value()) << "the game takes it";
    EXPECT_EQ(refused->file(), "KUBOLAN.SCO");
    const CommandOutput output = List();
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(output.err, FailureLine("KUBOLAN.SCO", *refused, true));
  }
  dir_.Write("KUBOLAN.SCO", testing::HiddenScoreFile(" 99999999"));
  EXPECT_EQ(List().err,
            "kubolan: KUBOLAN.SCO: Overflow (error 6): the score 99999999 cannot be shown on "
            "the board\n");
  dir_.Write("KUBOLAN.SCO", testing::ShortScoreFile(49));
  EXPECT_EQ(List().err,
            "kubolan: KUBOLAN.SCO: Input past end of file (error 62): the file ends early\n");
}

TEST_F(ScoresListingTest, NamesAreCodePage437TextNeverRawBytes) {
  dir_.Write("KUBOLAN.SCO",
             ScoreFileText({ScoreEntry("J\x94RG\x1b[2J", " 9"), ScoreEntry("\x7f\xe1", " 8")}));
  EXPECT_EQ(List(true).out, " 1  J\u00f6RG\\x1B[2J  9\n 2  \\x7F\u00df  8\n");
  EXPECT_EQ(List(false).out, " 1  J\\x94RG\\x1B[2J  9\n 2  \\x7F\\xE1  8\n");
}

TEST(PrintableText, Bytes) {
  struct Case {
    std::string bytes;
    bool utf8;
    std::string text;
  };
  const Case cases[] = {
      {"ALICE ~!", true, "ALICE ~!"},
      {std::string("A\0B", 3), true, "A\\x00B"},
      {"\t\r\n\x7f", true, "\\x09\\x0D\\x0A\\x7F"},
      {"\xdb\xfe\x80\xff", true, "\u2588\u25a0\u00c7\u00a0"},
      {"\xdb\xfe\x80\xff", false, "\\xDB\\xFE\\x80\\xFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.bytes, c.utf8), c.text) << c.bytes;
}

}  // namespace
}  // namespace kubo
