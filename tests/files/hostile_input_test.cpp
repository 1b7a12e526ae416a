// Hostile names and hand-edited files: player names that look like paths or hold
// control characters, an index that names files outside the saves, and a high-score
// file with an over-long name or scores too wide for the board.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "board/board_layout.h"
#include "files/high_scores.h"
#include "files/saved_games.h"
#include "flow/name_entry.h"
#include "rules/sheet.h"
#include "support/file_text.h"
#include "support/screen_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::PaddedName;

using testing::Crlf;

using testing::RowText;
using testing::TestContext;

std::string SaveFile(const std::string& first_cell) {
  std::vector<std::string> lines{first_cell};
  while (lines.size() < 39) lines.push_back("..");
  lines.push_back(" 0 ");
  lines.push_back(" 1 ");
  return Crlf(lines);
}

std::string HighScores(const std::vector<std::string>& first_lines) {
  std::vector<std::string> lines = first_lines;
  while (lines.size() < 50) lines.push_back(std::string(30, '.') + ", 0 ");
  return Crlf(lines);
}

// The real calls, with every path that is opened, renamed or removed written down.
class RecordingFileSystem : public PosixFileSystem {
 public:
  int Open(const std::string& path, int flags, int mode) override {
    paths.push_back(path);
    return PosixFileSystem::Open(path, flags, mode);
  }
  int Rename(const std::string& from, const std::string& to) override {
    paths.push_back(from);
    paths.push_back(to);
    return PosixFileSystem::Rename(from, to);
  }
  int Unlink(const std::string& path) override {
    paths.push_back(path);
    unlinked.push_back(path);
    return PosixFileSystem::Unlink(path);
  }
  std::vector<std::string> paths;
  std::vector<std::string> unlinked;
};

// A game directory one level down in the test's directory, so that a path leading out
// of it ("../x") lands somewhere the test can look.
class HostileInputTest : public ::testing::Test {
 protected:
  HostileInputTest() {
    EXPECT_EQ(mkdir(t_.dir.PathOf("game").c_str(), 0777), 0);
    ctx_.handling = FailureHandling::kErrorScreen;
    ctx_.files.UseFileSystem(recording_);
    ResetSheet(ctx_.game);
  }
  std::string GameFile(const std::string& name) { return "game/" + name; }
  // Every path used lies in the game directory.
  void ExpectOnlyGameDirectoryPaths() {
    const std::string prefix = t_.dir.PathOf("game") + "/";
    for (const std::string& path : recording_.paths) {
      EXPECT_TRUE(path.starts_with(prefix)) << path;
      EXPECT_EQ(path.find('/', prefix.size()), std::string::npos) << path;
      EXPECT_EQ(path.find(".."), std::string::npos) << path;
    }
  }

  TestContext t_;
  RecordingFileSystem recording_;
  ProgramContext ctx_{t_.console, t_.random, t_.dates, t_.dir.PathOf("game")};
};

TEST_F(HostileInputTest, NamesLikePathsOrWithControlsSaveAndResumeInTheGameDirectory) {
  struct Case {
    std::string typed;
    std::string stem;
  };
  // Typed names cannot hold control characters (the line input drops them); the
  // last cases put them into PlayerName directly, as a changed input could.
  const std::vector<Case> cases = {
      {"../XY", "@@@XY"},     {"A/B C", "A@B@C"}, {"..\\..\\x", "@@@@@"}, {"/ETC/P", "@ETC@"},
      {"\\\\SRV\\", "@@SRV"}, {"..", "@@@@@"},    {"\x1b[2J", "@@2J@"},   {"A\x01\x7f\tB", "A@@@B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ctx_.run.player_name = PlayerNameOf(c.typed);
    ResetSheet(ctx_.game);
    ctx_.game.score_sheet.Cell(4, 2) = "12";
    t_.random.QueueValue((457 + 0.5) / 999);
    SaveGame(ctx_);
    const std::string file = c.stem + "457.SAV";
    EXPECT_TRUE(IsSaveFileName(file));
    EXPECT_EQ(t_.dir.Names(), std::vector<std::string>{"game"});
    ASSERT_TRUE(t_.dir.Exists(GameFile(file)));

    ResetSheet(ctx_.game);
    EXPECT_EQ(ResumeSavedGame(ctx_), Step::kFullRedraw);
    EXPECT_EQ(ctx_.game.score_sheet.Cell(4, 2), "12");
    EXPECT_FALSE(t_.dir.Exists(GameFile(file)));
    EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.INX")), "");
  }
  ExpectOnlyGameDirectoryPaths();
}

TEST_F(HostileInputTest, NamesLikePathsEnterTheHighScoresAsText) {
  t_.dir.Write(GameFile("KUBOLAN.SCO"), HighScores({}));
  // A name that reads back as ".." would be taken for an empty entry: sign-in
  // refuses those, and every other name is plain text in the file.
  EXPECT_EQ(CheckTypedName("../XY"), NameRefusal::kForm);
  EXPECT_EQ(CheckTypedName(" .."), NameRefusal::kForm);
  for (const std::string typed : {"./XY", "A/B C", "X/../Y", "\\\\SRV\\", "\x1b[2J"}) {
    ASSERT_EQ(CheckTypedName(typed), std::nullopt);
    SCOPED_TRACE(typed);
    ctx_.run.player_name = PlayerNameOf(typed);
    ctx_.game.final_score = 100;
    t_.terminal.Type("N");
    UpdateHighScores(ctx_);
    ctx_.run.personal_best_text.clear();
    ReadBestScores(ctx_);
    EXPECT_EQ(ctx_.run.personal_best_text, " 100");
  }
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.SCO"))->substr(0, 36), PaddedName("./XY") + ", 100 ");
  EXPECT_EQ(t_.dir.Names(), std::vector<std::string>{"game"});
  ExpectOnlyGameDirectoryPaths();
}

TEST_F(HostileInputTest, IndexNamingOtherFilesNeverOpensOrDeletesThem) {
  t_.dir.Write("x", "outside");
  const std::string scores = HighScores({PaddedName("ZED") + ", 900 "});
  t_.dir.Write(GameFile("KUBOLAN.SCO"), scores);
  t_.dir.Write(GameFile("AL@@@457.SAV"), SaveFile(" 5"));
  const std::vector<std::string> hostile = {
      "AL,../x,911220",        "AL,/etc/passwd,911220",          "AL,KUBOLAN.SCO,911220",
      "AL,KUBOLAN.INX,911220", "AL,../game/AL@@@457.SAV,911220", "AL,al@@@457.sav,911220",
  };
  t_.dir.Write(GameFile("KUBOLAN.INX"), Crlf(hostile));
  ctx_.run.player_name = PlayerNameOf("al");

  // Only hostile entries: nothing is loaded and the index stays as it was.
  EXPECT_EQ(ResumeSavedGame(ctx_), Step::kFullRedraw);
  EXPECT_EQ(ctx_.game.score_sheet.Cell(1, 1), "..");
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.INX")), Crlf(hostile));
  EXPECT_TRUE(recording_.unlinked.empty());
  const std::string index_path = t_.dir.PathOf("game/KUBOLAN.INX");
  for (const std::string& path : recording_.paths) EXPECT_EQ(path, index_path);

  // With the player's real save behind them, that one is loaded and the rewritten
  // index drops the entries that name no save file.
  std::vector<std::string> with_save = hostile;
  with_save.push_back("AL,AL@@@457.SAV,911220");
  t_.dir.Write(GameFile("KUBOLAN.INX"), Crlf(with_save));
  EXPECT_EQ(ResumeSavedGame(ctx_), Step::kFullRedraw);
  EXPECT_EQ(ctx_.game.score_sheet.Cell(1, 1), " 5");
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.INX")), "");
  EXPECT_EQ(recording_.unlinked, std::vector<std::string>{t_.dir.PathOf("game/AL@@@457.SAV")});
  EXPECT_EQ(t_.dir.Read("x"), "outside");
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.SCO")), scores);
  ExpectOnlyGameDirectoryPaths();
}

TEST_F(HostileInputTest, SaveOverAHostileIndexKeepsOnlyRealSaves) {
  t_.dir.Write("x", "outside");
  t_.dir.Write(GameFile("KUBOLAN.SCO"), HighScores({}));
  t_.dir.Write(GameFile("KUBOLAN.INX"),
               Crlf({"BOB,../x,911220", "BOB,KUBOLAN.SCO,911220", "BOB,/etc/passwd,911220"}));
  ctx_.run.player_name = PlayerNameOf("AL");
  t_.random.QueueValue((457 + 0.5) / 999);
  SaveGame(ctx_);
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.INX")),
            Crlf({PaddedName("AL") + ",AL@@@457.SAV,911221"}));
  EXPECT_EQ(t_.dir.Read("x"), "outside");
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.SCO")), HighScores({}));
  EXPECT_TRUE(recording_.unlinked.empty());
  ExpectOnlyGameDirectoryPaths();
}

// The failure a call raises: its value and section.
template <typename Body>
std::pair<int, int> FailureOf(Body body) {
  try {
    body();
  } catch (const GameError& error) {
    return {error.value(), error.location().value_or(-1)};
  }
  ADD_FAILURE() << "no failure";
  return {};
}

TEST_F(HostileInputTest, NameOfThirtyOneCharactersFailsWithFive) {
  const std::string scores = HighScores({std::string(31, 'A') + ", 500 "});
  t_.dir.Write(GameFile("KUBOLAN.SCO"), scores);
  ctx_.run.player_name = PlayerNameOf("AL");
  ctx_.game.final_score = 100;
  EXPECT_EQ(FailureOf([&] { ReadBestScores(ctx_); }), std::make_pair(5, 999));
  ctx_.files.Abandon();
  EXPECT_EQ(FailureOf([&] { UpdateHighScores(ctx_); }), std::make_pair(5, 20));
  ctx_.files.Abandon();
  EXPECT_EQ(FailureOf([&] { ShowTopPlayers(ctx_); }), std::make_pair(5, 20));
  ctx_.files.Abandon();
  EXPECT_EQ(t_.dir.Read(GameFile("KUBOLAN.SCO")), scores);
  // Thirty characters are a name like any other.
  t_.dir.Write(GameFile("KUBOLAN.SCO"), HighScores({std::string(30, 'A') + ", 500 "}));
  ReadBestScores(ctx_);
  EXPECT_EQ(ctx_.run.top_score_text, " 500");
}

TEST_F(HostileInputTest, ScoresWiderThanTheBoardsFieldStayOffTheFrame) {
  t_.dir.Write(GameFile("KUBOLAN.SCO"),
               HighScores({PaddedName("ZED") + ", 32767 ", PaddedName("AL") + ", 10000 "}));
  ctx_.run.player_name = PlayerNameOf("AL");
  ReadBestScores(ctx_);
  EXPECT_EQ(ctx_.run.top_score_text, "32767");
  EXPECT_EQ(ctx_.run.personal_best_text, "10000");
  DrawBoard(t_.console, " 412", " 275");
  const std::vector<std::string> usual = testing::ScreenRows(t_.screen());
  DrawBoard(t_.console, ctx_.run.top_score_text, ctx_.run.personal_best_text);
  // Five digits take the blank column after the field; the frame and the rest of the
  // board stay as they were.
  std::vector<std::string> expected = usual;
  expected[3].replace(expected[3].find(" 412 "), 5, "32767");
  expected[6].replace(expected[6].find(" 275 "), 5, "10000");
  EXPECT_EQ(testing::ScreenRows(t_.screen()), expected);
}

TEST_F(HostileInputTest, ScoresBeyondSixteenBitsFailAsOverflowNotACrash) {
  ctx_.run.player_name = PlayerNameOf("AL");
  for (const std::string score : {"32768", "99999", "1D+300", "-40000"}) {
    SCOPED_TRACE(score);
    t_.dir.Write(GameFile("KUBOLAN.SCO"), HighScores({PaddedName("ZED") + ", " + score + " "}));
    EXPECT_EQ(FailureOf([&] { ReadBestScores(ctx_); }), std::make_pair(6, 999));
    ctx_.files.Abandon();
  }
  // A negative score of 16 bits cannot be put in the field either.
  t_.dir.Write(GameFile("KUBOLAN.SCO"), HighScores({PaddedName("ZED") + ", -5 "}));
  EXPECT_EQ(FailureOf([&] { ReadBestScores(ctx_); }).first, 5);
}

TEST_F(HostileInputTest, TopPlayersListWithHugeScoresStaysOnItsRows) {
  std::vector<std::string> lines;
  for (int i = 0; i < 15; ++i) lines.push_back(PaddedName(std::string(1, 'A' + i)) + ", 500 ");
  lines.push_back(PaddedName("ZED") + ", 123456789012345 ");
  lines.push_back(PaddedName("AL") + ", 1D+300 ");
  t_.dir.Write(GameFile("KUBOLAN.SCO"), HighScores(lines));
  t_.terminal.KeepHistory();
  t_.terminal.Type("x");
  ShowTopPlayers(ctx_);
  ASSERT_EQ(t_.terminal.history().size(), 1u);
  const Screen& list = t_.terminal.history().back();
  const std::string dots = std::string(27, '.');
  EXPECT_EQ(RowText(list, 6).substr(0, 40), "A" + std::string(29, '.') + "     500  ");
  // The list's numbers are not bound to 16 bits; a score wider than its column runs
  // on past the row's end (a hand-edited file only: no game scores that much).
  EXPECT_EQ(RowText(list, 6).substr(40), "ZED" + dots + "   1234567");
  EXPECT_EQ(RowText(list, 7).substr(40), "AL" + dots + ".   1D+300 ");
}

}  // namespace
}  // namespace kubo
