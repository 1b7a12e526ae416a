// Saving a game and its save file: the file's name and content, the index it enters,
// the reading of the content as a resume reads it, and the lookups of an index
// rewrite. The resume itself is tested in tests/flow/resume_saved_game_test.cpp.
#include "files/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "files/game_file_names.h"
#include "files/text_reader.h"
#include "flow/main_flow.h"
#include "flow/name_entry.h"
#include "rules/sheet.h"
#include "support/faulty_file_system.h"
#include "support/file_text.h"
#include "support/run_files.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::SaveGame;

using testing::Crlf;

using testing::TestContext;

// The value that draws save number n (220 to 998).
double DrawOf(int n) { return (n + 0.5) / 999; }

// The game the save file's `bytes` hold, read into a new sheet as a resume reads it.
GameState ReadSave(const std::string& bytes) {
  GameState game;
  ResetSheet(game);
  TextReader reader{bytes, "BOB@@500.SAV"};
  ReadSaveFileContent(reader, "BOB@@500.SAV", game);
  return game;
}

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

  // BOB's saved game found and taken into the game, as a resume takes it.
  bool TakeBobsGame() {
    const std::optional<std::string> file = FindSavedGame(h_.files, h_.flow.run.player_name);
    return file && TakeSavedGame(h_.files, h_.flow.run.player_name, *file, h_.flow.game);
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
  EXPECT_TRUE(TakeBobsGame());
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  // The index twice (at the first look and under the lock), each probed and read, the four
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

  EXPECT_TRUE(TakeBobsGame());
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

TEST_F(SavedGamesTest, CellsAreReadAsTheNumbersTheyBeginWith) {
  // As the game writes them, read back without the leading blank, or kept in quotes;
  // and as a hand might edit them: the number the item begins with, rounded to a whole
  // number (a half to the even one), 0 for an item that is no number.
  const std::pair<std::string, int> forms[] = {
      {" 5", 5},  {"5", 5},   {"25", 25},     {" 0", 0},  {"99", 99},   {"\" 7\"", 7}, {"05", 5},
      {" 5 ", 5}, {"7.0", 7}, {"5 x", 5},     {"abc", 0}, {"", 0},      {"5.0", 5},    {"1E1", 10},
      {"&H5", 5}, {"5\t", 5}, {"\"  5\"", 5}, {"2.5", 2}, {"99.4", 99}, {"-0.4", 0},
  };
  for (const auto& [line, score] : forms) {
    const GameState game = ReadSave(SaveFileLines(line));
    EXPECT_EQ(game.score_sheet.Box(Category::kAces, GameColumn::kGame1), score) << line;
    EXPECT_EQ(game.score_sheet.Box(Category::kTwos, GameColumn::kGame1), std::nullopt) << line;
  }
}

// A save file that is short or damaged fails as it is read, naming itself, and the
// game it was read into is left as it was (a resume takes nothing of it, which
// tests/flow/resume_saved_game_test.cpp checks).
TEST_F(SavedGamesTest, DamagedSaveFilesFailWithTheirValuesAndLoadNothing) {
  std::string overlong = ".";
  while (overlong.size() < 140) overlong += " W";
  const std::string full = testing::FullSaveFileText(" 3", {" 0 ", " 3 "});
  const struct {
    std::string save;
    ErrorValue value;
    std::string detail;
  } cases[] = {
      // Fewer lines than the layout's.
      {Crlf({" 5", ".."}), ErrorValue::kInputPastEndOfFile, "BOB@@500.SAV: the file ends early"},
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    GameState game;
    ResetSheet(game);
    TextReader reader{c.save, "BOB@@500.SAV"};
    try {
      ReadSaveFileContent(reader, "BOB@@500.SAV", game);
      ADD_FAILURE() << "no failure";
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), c.value);
      EXPECT_EQ(error.file(), "BOB@@500.SAV");
      EXPECT_EQ(error.detail(), c.detail);
    }
    // Nothing of the damaged game was taken.
    EXPECT_EQ(game.score_sheet.Box(Category::kAces, GameColumn::kGame1), std::nullopt);
    EXPECT_EQ(game.extra_quinzors, 0);
  }
  // The highest counters that still total load.
  const GameState game = ReadSave(SaveFileWithCounters(" 5", " 320 ", " 4 "));
  EXPECT_EQ(game.extra_quinzors, 320);
  EXPECT_EQ(game.quinzor_state, 4);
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
    const GameState game = ReadSave(SaveFileWithCounters(" 5", c.extra_quinzors, c.quinzor_state));
    EXPECT_EQ(game.extra_quinzors, c.extra_read);
    EXPECT_EQ(game.quinzor_state, c.state_read);
  }
}

}  // namespace
}  // namespace kubo
