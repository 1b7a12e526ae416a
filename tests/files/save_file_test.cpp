// Saving a game, the save index, and resuming a saved game at sign-in.
#include "files/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "files/game_file_names.h"
#include "flow/main_flow.h"
#include "flow/name_entry.h"
#include "flow/resume_saved_game.h"
#include "rules/sheet.h"
#include "support/faulty_file_system.h"
#include "support/file_text.h"
#include "support/next_game.h"
#include "support/run_files.h"
#include "support/screen_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::SaveGame;

using testing::Crlf;

using testing::RowText;
using testing::TestContext;

// The value that draws save number n (220 to 998).
double DrawOf(int n) { return (n + 0.5) / 999; }

class SavedGamesTest : public ::testing::Test {
 protected:
  SavedGamesTest() {
    h_.flow.failure_handling = FailureHandling::kErrorScreen;
    ResetSheet(h_.flow.game);
  }
  void SignIn(const std::string& typed) { h_.flow.run.player_name = PlayerNameOf(typed); }
  std::string SaveFileLines(const std::string& first_cell) {
    return SaveFileWithCounters(first_cell, " 1 ", " 4 ");
  }
  static std::string SaveFileWithCounters(const std::string& first_cell,
                                          const std::string& extra_quinzors,
                                          const std::string& quinzor_state) {
    return testing::SaveFileText({first_cell}, {extra_quinzors, quinzor_state});
  }

  // Every call to the real system, but those a test makes fail; it counts them all.
  testing::FaultyFileSystem file_system_;
  TestContext h_{file_system_};
};

TEST_F(SavedGamesTest, SaveWritesTheGameAndAddsItToTheIndex) {
  SignIn("al");
  GameState& game = h_.flow.game;
  game.score_sheet.Box(Category::kAces, GameColumn::kGame1) = 3;
  game.score_sheet.Box(Category::kFullHouse, GameColumn::kGame2) = 25;
  game.score_sheet.Box(Category::kQuinzor, GameColumn::kGame3) = 0;
  game.extra_quinzors = 0;
  game.quinzor_state = 1;
  h_.random.QueueValue(DrawOf(457));
  SaveGame(h_.services, h_.flow);

  // Each box a line: ".." while open, otherwise its score right-aligned in 2.
  std::vector<std::string> lines(39, "..");
  lines[0] = " 3";
  lines[13 + 8] = "25";
  lines[26 + 11] = " 0";
  lines.push_back(" 0 ");
  lines.push_back(" 1 ");
  EXPECT_EQ(h_.dir.Read("AL@@@457.SAV"), Crlf(lines));
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"),
            Crlf({"AL" + std::string(28, ' ') + ",AL@@@457.SAV,911221"}));
}

TEST_F(SavedGamesTest, TheNumberIsDrawnAsBeforeAndAgainWhileTaken) {
  SignIn("ALICE");
  h_.dir.Write("ALICE220.SAV", "x");  // drawn from 0: 0 + 220
  h_.dir.Write("KUBOLAN.INX", Crlf({"BOB,ALICE300.SAV,911220"}));
  h_.random.QueueValue(0.0);
  h_.random.QueueValue(DrawOf(300));  // named by the index, though its file is gone
  h_.random.QueueValue(DrawOf(998));
  SaveGame(h_.services, h_.flow);
  EXPECT_TRUE(h_.dir.Exists("ALICE998.SAV"));
  EXPECT_EQ(h_.dir.Read("ALICE220.SAV"), "x");
  // BOB's entry names no existing file: it is dropped from the rewritten index.
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"),
            Crlf({"ALICE" + std::string(25, ' ') + ",ALICE998.SAV,911221"}));
}

TEST_F(SavedGamesTest, EveryNumberTakenFailsWithTooManyFilesAndOverwritesNothing) {
  SignIn("ZED");
  for (int n = 220; n <= 998; ++n) {
    h_.dir.Write("ZED@@" + std::to_string(n) + ".SAV", "x");
    h_.random.QueueValue(DrawOf(n));
  }
  // Quit and save, through the quit dialog as the step loop runs it.
  h_.terminal.Type("yy");
  try {
    RunStep(Step::kQuitDialog, h_.services, h_.flow);
    FAIL() << "saved";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kTooManyFiles);
    EXPECT_EQ(error.location(), 999);
    // The stem it tried, for the error screen's file line.
    EXPECT_EQ(error.file(), "ZED@@???.SAV");
    EXPECT_EQ(error.detail(), "ZED@@???.SAV: all 779 names of this stem are taken");
  }
  EXPECT_EQ(h_.dir.Read("ZED@@500.SAV"), "x");
  EXPECT_FALSE(h_.dir.Exists("KUBOLAN.INX"));
}

TEST_F(SavedGamesTest, StemsAreSafeFileNames) {
  const std::pair<std::string, std::string> cases[] = {
      {"al", "AL@@@"},    {"A B C", "A@B@C"},    {"../XY", "@@@XY"},
      {"A/B C", "A@B@C"}, {"\\x\x01y", "@X@Y@"}, {"ALICE SMITH", "ALICE"},
  };
  for (const auto& [typed, stem] : cases) EXPECT_EQ(SaveFileStem(PlayerNameOf(typed)), stem);
  for (const char* name : {"AL@@@457.SAV", "ZZZZZ220.SAV", "00000999.SAV"}) {
    EXPECT_TRUE(IsSaveFileName(name)) << name;
  }
  for (const char* name : {"../x", "/etc/passwd", "KUBOLAN.SCO", "AL@@@457.sav", "al@@@457.SAV",
                           "AL@@@45.SAV", "AL/@@457.SAV", "..@@@457.SAV", ""}) {
    EXPECT_FALSE(IsSaveFileName(name)) << name;
  }
}

TEST_F(SavedGamesTest, ResumeLoadsDeletesAndRewritesTheIndex) {
  SignIn("bob");
  h_.terminal.KeepHistory();
  h_.dir.Write("BOB@@500.SAV", SaveFileLines("5"));
  h_.dir.Write("ALICE301.SAV", SaveFileLines(".."));
  h_.dir.Write("KUBOLAN.INX", Crlf({"ALICE,ALICE301.SAV,911220",
                                    "BOB" + std::string(27, ' ') + ",BOB@@500.SAV,911221"}));
  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  // A cell line read as 5 becomes " 5"; ".." stays as read.
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kTwos, GameColumn::kGame1), std::nullopt);
  EXPECT_EQ(h_.flow.game.extra_quinzors, 1);
  EXPECT_EQ(h_.flow.game.quinzor_state, 4);
  // The board shows the totals open until the first score.
  EXPECT_EQ(h_.flow.totals_on_board, TotalsOnBoard::kOpen);
  EXPECT_FALSE(h_.dir.Exists("BOB@@500.SAV"));
  // The entry the search passed over goes back filled to 30, as the search filled it.
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"),
            Crlf({"ALICE" + std::string(25, ' ') + ",ALICE301.SAV,911220"}));
  EXPECT_EQ(RowText(h_.terminal.history().back(), 11).substr(22, 33),
            "LOADING PREVIOUSLY SAVED GAME....");
  EXPECT_EQ(h_.clock.NowMs(), 2000);
}

TEST_F(SavedGamesTest, NoIndexOrAnEmptyOneGoesStraightToTheBoard) {
  SignIn("bob");
  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_FALSE(h_.dir.Exists("KUBOLAN.INX"));
  h_.dir.Write("KUBOLAN.INX", "");
  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), "");
  EXPECT_EQ(h_.terminal.presents(), 0);
}

TEST_F(SavedGamesTest, DanglingAndHostileEntriesArePassedOverAndNeverOpened) {
  SignIn("bob");
  h_.dir.Write("KUBOLAN.SCO", "scores");
  h_.dir.Write("BOB@@222.SAV", SaveFileLines("12"));
  h_.dir.Write("KUBOLAN.INX",
               Crlf({"BOB,BOB@@111.SAV,911201", "BOB,../x,911202", "BOB,/etc/passwd,911203",
                     "BOB,KUBOLAN.SCO,911204", "BOB,BOB@@222.SAV,911205"}));
  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 12);
  EXPECT_EQ(h_.dir.Read("KUBOLAN.SCO"), "scores");
  // Every entry without a save file of its own is dropped with the taken one.
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), "");
}

TEST_F(SavedGamesTest, HandMadeQuotedItemsThatCannotBeWrittenBackAreDropped) {
  SignIn("bob");
  h_.dir.Write("BOB@@500.SAV", SaveFileLines("5"));
  h_.dir.Write("CAROL300.SAV", SaveFileLines("7"));
  // A quoted item may hold a comma or a line end; written back without its quotes it
  // would put every later entry out of step.
  h_.dir.Write("KUBOLAN.INX",
               "\"CAROL, THE\",CAROL300.SAV,911220\r\n"
               "CAROL,CAROL300.SAV,\"9112\r\n20\"\r\n"
               "BOB,BOB@@500.SAV,911221\r\n"
               "DAN,CAROL300.SAV,911222\r\n");
  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), Crlf({"DAN,CAROL300.SAV,911222"}));
}

TEST_F(SavedGamesTest, NamesMatchWithoutLeadingBlanks) {
  SignIn(" Bob");
  h_.dir.Write("@BOB@500.SAV", SaveFileLines("7"));
  h_.dir.Write("KUBOLAN.INX", Crlf({" BOB                          ,@BOB@500.SAV,911221"}));
  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 7);
}

// Another game of the directory at work during the LOADING pause: the resume reads
// the index again after it, so what the other game did stands.
TEST_F(SavedGamesTest, ResumeReadsTheIndexAgainAfterThePause) {
  SignIn("bob");
  h_.dir.Write("BOB@@500.SAV", SaveFileLines("5"));
  h_.dir.Write("KUBOLAN.INX", Crlf({"BOB,BOB@@500.SAV,911221"}));
  TestContext other;
  testing::TestGame other_game(other.console, other.random, other.dates, h_.dir.path());
  other_game.flow.failure_handling = FailureHandling::kErrorScreen;
  other_game.flow.run.player_name = PlayerNameOf("alice");
  ResetSheet(other_game.flow.game);
  other_game.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1) = 9;
  other.random.QueueValue(DrawOf(300));
  int waits = 0;
  // The other game saves while this one shows LOADING.
  h_.terminal.OnWait([&] {
    if (waits++ == 0) SaveGame(other_game.services, other_game.flow);
  });
  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  // The entry after the one found goes back as it was read, without trailing blanks.
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), Crlf({"ALICE,ALICE300.SAV,911221"}));
  EXPECT_FALSE(h_.dir.Exists("BOB@@500.SAV"));
}

TEST_F(SavedGamesTest, AnEntryTakenDuringThePauseStartsANewGame) {
  SignIn("bob");
  h_.dir.Write("BOB@@500.SAV", SaveFileLines("5"));
  h_.dir.Write("ALICE300.SAV", SaveFileLines("7"));
  h_.dir.Write("KUBOLAN.INX", Crlf({"BOB,BOB@@500.SAV,911221", "ALICE,ALICE300.SAV,911221"}));
  // The same player on another terminal resumes the game first.
  TestContext other;
  testing::TestGame other_game(other.console, other.random, other.dates, h_.dir.path());
  other_game.flow.failure_handling = FailureHandling::kErrorScreen;
  other_game.flow.run.player_name = PlayerNameOf("bob");
  ResetSheet(other_game.flow.game);
  int waits = 0;
  h_.terminal.OnWait([&] {
    if (waits++ == 0)
      ResumeSavedGame(other_game.services.console, other_game.files,
                      other_game.flow.run.player_name, other_game.flow.game,
                      other_game.flow.game_progress);
  });
  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(other_game.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  // Nothing loaded here: a fresh sheet, and the index as the other game left it.
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), std::nullopt);
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), Crlf({"ALICE,ALICE300.SAV,911221"}));
  EXPECT_TRUE(h_.dir.Exists("ALICE300.SAV"));
}

// The loaded game is out of the index once it is rewritten: a save file that cannot
// be deleted then does not end the game, and is deleted at the next taking of the
// lock, by this game or another (the resume's intent says so).
TEST_F(SavedGamesTest, AFailedDeleteAtResumeGoesOnAndIsRetried) {
  SignIn("bob");
  h_.dir.Write("BOB@@500.SAV", SaveFileLines("5"));
  h_.dir.Write("KUBOLAN.INX", Crlf({"BOB,BOB@@500.SAV,911221"}));
  file_system_.Fail(testing::FsCall::kUnlink, EBUSY);
  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), "");
  EXPECT_TRUE(h_.dir.Exists("BOB@@500.SAV"));

  EXPECT_TRUE(h_.dir.Exists(kSaveIntentFileName));

  testing::NextGameTakesTheLock(h_.dir.path());
  EXPECT_FALSE(h_.dir.Exists("BOB@@500.SAV"));
  EXPECT_FALSE(h_.dir.Exists(kSaveIntentFileName));
}

// A large index names few distinct save files: each is looked at once per rewrite,
// however many entries name it.
TEST_F(SavedGamesTest, AnIndexRewriteOpensEachDistinctSaveFileOnce) {
  SignIn("bob");
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    const std::string file = i % 3 == 0   ? "ALICE300.SAV"
                             : i % 3 == 1 ? "CAROL301.SAV"
                                          : "GONE@302.SAV";
    lines.push_back("P" + std::to_string(i) + "," + file + ",911220");
  }
  h_.dir.Write("ALICE300.SAV", SaveFileLines("7"));
  h_.dir.Write("CAROL301.SAV", SaveFileLines("8"));
  h_.dir.Write("BOB@@500.SAV", SaveFileLines("5"));
  lines.push_back("BOB,BOB@@500.SAV,911221");
  h_.dir.Write("KUBOLAN.INX", Crlf(lines));
  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  // The index twice (before and after the pause), each probed and read, the four
  // save files, the load, the rewrite's two opens and the lock: far fewer than the
  // 300 entries.
  EXPECT_LT(file_system_.calls(testing::FsCall::kOpen), 30);
  const std::string index = *h_.dir.Read("KUBOLAN.INX");
  EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), 200);
  EXPECT_EQ(index.find("GONE@302.SAV"), std::string::npos);

  h_.random.QueueValue(DrawOf(600));
  const int before = file_system_.calls(testing::FsCall::kOpen);
  SaveGame(h_.services, h_.flow);
  EXPECT_LT(file_system_.calls(testing::FsCall::kOpen) - before, 30);
}

// Under the lock one listing of the directory answers for every entry: a save or a
// resume over an index of 300 save files opens none of them but the one it writes or
// loads. What the listing holds is there, whatever it is; what it lacks is gone.
TEST_F(SavedGamesTest, OneListingAnswersForEveryEntry) {
  SignIn("bob");
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    const std::string file = "P" + std::to_string(1000 + i) + "300.SAV";
    lines.push_back("P" + std::to_string(i) + "," + file + ",911220");
    // Every third file is gone.
    if (i % 3 != 2) h_.dir.Write(file, SaveFileLines("7"));
  }
  // A FIFO under an entry's name is kept, never opened (opening one could block).
  lines.push_back("FIFO,FIFO@300.SAV,911220");
  ASSERT_EQ(mkfifo(h_.dir.PathOf("FIFO@300.SAV").c_str(), 0666), 0);
  h_.dir.Write("BOB@@500.SAV", SaveFileLines("5"));
  lines.push_back("BOB,BOB@@500.SAV,911221");
  h_.dir.Write("KUBOLAN.INX", Crlf(lines));
  // The names the draw comes to first are taken by anything at all: a directory, a
  // dangling link.
  std::filesystem::create_directory(h_.dir.PathOf("BOB@@220.SAV"));
  ASSERT_EQ(symlink("nowhere", h_.dir.PathOf("BOB@@221.SAV").c_str()), 0);

  EXPECT_EQ(ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                            h_.flow.game_progress),
            Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  // The player's entries probed at the first look and again under the lock, the index
  // read twice, the load, the rewrite and the lock: nothing for the other 301.
  EXPECT_LT(file_system_.calls(testing::FsCall::kOpen), 20);
  EXPECT_EQ(file_system_.calls(testing::FsCall::kListDirectory), 1);
  std::string index = *h_.dir.Read("KUBOLAN.INX");
  EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), 201);
  EXPECT_NE(index.find("FIFO@300.SAV"), std::string::npos);
  EXPECT_EQ(index.find("P1002300.SAV"), std::string::npos);
  EXPECT_NE(index.find("P1000300.SAV"), std::string::npos);

  h_.random.QueueValue(DrawOf(220));
  h_.random.QueueValue(DrawOf(221));
  h_.random.QueueValue(DrawOf(600));
  const int opens = file_system_.calls(testing::FsCall::kOpen);
  EXPECT_EQ(SaveGame(h_.services, h_.flow), "BOB@@600.SAV");
  EXPECT_LT(file_system_.calls(testing::FsCall::kOpen) - opens, 12);
  EXPECT_EQ(file_system_.calls(testing::FsCall::kListDirectory), 2);
  index = *h_.dir.Read("KUBOLAN.INX");
  EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), 202);
  EXPECT_TRUE(index.ends_with(",BOB@@600.SAV,911221\r\n")) << index;
}

TEST_F(SavedGamesTest, BrokenFilesFailWithTheirErrorValues) {
  struct Case {
    std::string index;
    std::string save;
    ErrorValue value;
    std::string file;  // the file the failure names
  };
  const Case cases[] = {
      // A save file of fewer than 41 lines.
      {Crlf({"BOB,BOB@@500.SAV,911221"}), Crlf({" 5", ".."}), ErrorValue::kInputPastEndOfFile,
       "BOB@@500.SAV"},
      // An index line with fewer than three items.
      {Crlf({"BOB,BOB@@500.SAV"}), "", ErrorValue::kInputPastEndOfFile, "KUBOLAN.INX"},
      // An index name longer than 30 characters.
      {Crlf({std::string(31, 'B') + ",BOB@@500.SAV,911221"}), "", ErrorValue::kIllegalFunctionCall,
       "KUBOLAN.INX"},
  };
  for (const Case& c : cases) {
    TestContext h;
    h.flow.failure_handling = FailureHandling::kErrorScreen;
    h.flow.run.player_name = PlayerNameOf("bob");
    h.dir.Write("KUBOLAN.INX", c.index);
    if (!c.save.empty()) h.dir.Write("BOB@@500.SAV", c.save);
    try {
      RunStep(Step::kResumeSavedGame, h.services, h.flow);
      ADD_FAILURE() << c.index;
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), c.value) << c.index;
      EXPECT_EQ(error.location(), 999) << c.index;
      EXPECT_EQ(error.file(), c.file) << c.index;
    }
    EXPECT_EQ(h.dir.Read("KUBOLAN.INX"), c.index);
  }
}

TEST_F(SavedGamesTest, CellsAreReadAsTheNumbersTheyBeginWith) {
  SignIn("bob");
  // As the game writes them, read back without the leading blank, or kept in quotes;
  // and as a hand might edit them: the number the item begins with, rounded to a whole
  // number (a half to the even one), 0 for an item that is no number.
  const std::pair<std::string, int> forms[] = {
      {" 5", 5},  {"5", 5},   {"25", 25},     {" 0", 0},  {"99", 99},   {"\" 7\"", 7}, {"05", 5},
      {" 5 ", 5}, {"7.0", 7}, {"5 x", 5},     {"abc", 0}, {"", 0},      {"5.0", 5},    {"1E1", 10},
      {"&H5", 5}, {"5\t", 5}, {"\"  5\"", 5}, {"2.5", 2}, {"99.4", 99}, {"-0.4", 0},
  };
  for (const auto& [line, score] : forms) {
    h_.dir.Write("BOB@@500.SAV", SaveFileLines(line));
    h_.dir.Write("KUBOLAN.INX", Crlf({"BOB,BOB@@500.SAV,911221"}));
    ResumeSavedGame(h_.console, h_.files, h_.flow.run.player_name, h_.flow.game,
                    h_.flow.game_progress);
    EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), score) << line;
    EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kTwos, GameColumn::kGame1), std::nullopt)
        << line;
  }
}

TEST_F(SavedGamesTest, DamagedSaveFilesFailBeforeTheIndexIsTouched) {
  std::string overlong = ".";
  while (overlong.size() < 140) overlong += " W";
  const std::string full = testing::FullSaveFileText(" 3", {" 0 ", " 3 "});
  const struct {
    std::string save;
    ErrorValue value;
    std::string detail;
  } cases[] = {
      // Every box filled: a game that could never go on.
      {full, ErrorValue::kIllegalFunctionCall, "BOB@@500.SAV: no box of the game is open"},
      // Texts beginning with "." other than the open-box mark.
      {SaveFileLines(overlong), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV: a box holds \". W W W W W W W W W ...\""},
      {SaveFileLines("..."), ErrorValue::kIllegalFunctionCall, "BOB@@500.SAV: a box holds \"...\""},
      {SaveFileLines("."), ErrorValue::kIllegalFunctionCall, "BOB@@500.SAV: a box holds \".\""},
      {SaveFileLines(".5"), ErrorValue::kIllegalFunctionCall, "BOB@@500.SAV: a box holds \".5\""},
      // Numbers that no box can hold.
      {SaveFileLines("100"), ErrorValue::kIllegalFunctionCall, "BOB@@500.SAV: a box holds \"100\""},
      {SaveFileLines("99.5"), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV: a box holds \"99.5\""},
      {SaveFileLines("-1"), ErrorValue::kIllegalFunctionCall, "BOB@@500.SAV: a box holds \"-1\""},
      // Numbers beyond 16 bits, and one too large for any number.
      {SaveFileLines("99999"), ErrorValue::kOverflow, "BOB@@500.SAV: a box holds \"99999\""},
      {SaveFileLines("-40000"), ErrorValue::kOverflow, "BOB@@500.SAV: a box holds \"-40000\""},
      {SaveFileLines("1E400"), ErrorValue::kOverflow, "BOB@@500.SAV: a box holds \"1E400\""},
      // Counters beyond 16 bits, as a box's number.
      {SaveFileWithCounters(" 5", " 40000 ", " 4 "), ErrorValue::kOverflow,
       "BOB@@500.SAV: the extra QUINZOR count is 40000, beyond 16 bits"},
      {SaveFileWithCounters(" 5", " 0 ", "-40000 "), ErrorValue::kOverflow,
       "BOB@@500.SAV: the QUINZOR state is -40000, beyond 16 bits"},
      // Counters no game reaches, once rounded: the scoring only moves them up from 0,
      // the QUINZOR state to 4 at most.
      {SaveFileWithCounters(" 5", " -3 ", " 4 "), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV: the extra QUINZOR count is -3, not 0 or more"},
      {SaveFileWithCounters(" 5", "-.6 ", " 4 "), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV: the extra QUINZOR count is -.6 (read as -1), not 0 or more"},
      {SaveFileWithCounters(" 5", " 0 ", " 7 "), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV: the QUINZOR state is 7, not from 0 to 4"},
      {SaveFileWithCounters(" 5", " 0 ", " -1 "), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV: the QUINZOR state is -1, not from 0 to 4"},
      {SaveFileWithCounters(" 5", " 0 ", " 4.6 "), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV: the QUINZOR state is 4.6 (read as 5), not from 0 to 4"},
      // Counters each in range whose grand total the first score could not hold.
      {SaveFileWithCounters(" 5", " 330 ", " 4 "), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV: its totals are more than the board can show"},
  };
  const std::string index = Crlf({"ALICE,ALICE301.SAV,911220", "BOB,BOB@@500.SAV,911221"});
  for (const auto& c : cases) {
    TestContext h;
    h.flow.failure_handling = FailureHandling::kErrorScreen;
    h.flow.run.player_name = PlayerNameOf("bob");
    h.dir.Write("ALICE301.SAV", SaveFileLines(".."));
    h.dir.Write("BOB@@500.SAV", c.save);
    h.dir.Write("KUBOLAN.INX", index);
    try {
      RunStep(Step::kResumeSavedGame, h.services, h.flow);
      ADD_FAILURE() << c.detail;
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), c.value) << c.detail;
      EXPECT_EQ(error.location(), 999) << c.detail;
      EXPECT_EQ(error.file(), "BOB@@500.SAV");
      EXPECT_EQ(error.detail(), c.detail);
    }
    EXPECT_EQ(h.dir.Read("KUBOLAN.INX"), index) << c.detail;
    EXPECT_EQ(h.dir.Read("BOB@@500.SAV"), c.save) << c.detail;
    // Nothing of the damaged game was taken either.
    EXPECT_EQ(h.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), std::nullopt)
        << c.detail;
  }
  // The highest counters that still total load.
  TestContext h;
  h.flow.run.player_name = PlayerNameOf("bob");
  h.dir.Write("BOB@@500.SAV", SaveFileWithCounters(" 5", " 320 ", " 4 "));
  h.dir.Write("KUBOLAN.INX", Crlf({"BOB,BOB@@500.SAV,911221"}));
  ResumeSavedGame(h.console, h.files, h.flow.run.player_name, h.flow.game, h.flow.game_progress);
  EXPECT_EQ(h.flow.game.extra_quinzors, 320);
  EXPECT_EQ(h.flow.game.quinzor_state, 4);
  EXPECT_FALSE(h.dir.Exists("BOB@@500.SAV"));
}

// The counters are numbers as the boxes are: rounded to the nearest whole number, a
// half to the even one, before their ranges apply.
TEST_F(SavedGamesTest, CountersAreRoundedAsBoxesAre) {
  const struct {
    const char* extra_quinzors;
    const char* quinzor_state;
    int16_t extra_read;
    int16_t state_read;
  } cases[] = {
      {" 0 ", " 2.6 ", 0, 3},  {" 0 ", " 2.5 ", 0, 2}, {" 0 ", " 3.5 ", 0, 4},
      {" 0 ", " 4.5 ", 0, 4},  {" .5 ", " 1 ", 0, 1},  {" 1.5 ", " 1 ", 2, 1},
      {"-.5 ", " -.4 ", 0, 0}, {" 7.0 ", "4", 7, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.extra_quinzors) + "/" + c.quinzor_state);
    TestContext h;
    h.flow.run.player_name = PlayerNameOf("bob");
    h.dir.Write("BOB@@500.SAV", SaveFileWithCounters(" 5", c.extra_quinzors, c.quinzor_state));
    h.dir.Write("KUBOLAN.INX", Crlf({"BOB,BOB@@500.SAV,911221"}));
    EXPECT_EQ(ResumeSavedGame(h.console, h.files, h.flow.run.player_name, h.flow.game,
                              h.flow.game_progress),
              Step::kFullRedraw);
    EXPECT_EQ(h.flow.game.extra_quinzors, c.extra_read);
    EXPECT_EQ(h.flow.game.quinzor_state, c.state_read);
    EXPECT_FALSE(h.dir.Exists("BOB@@500.SAV"));
  }
}

}  // namespace
}  // namespace kubo
