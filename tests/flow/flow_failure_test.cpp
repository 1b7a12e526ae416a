// Failures met on the way through the flow end on the error screen with the section
// and the error value: a damaged high-score file, refused at sign-in or before another
// game, before a game is played on it, and one cut short while a game is played,
// which the update at the end of the game meets; a damaged saved game; a missing
// instructions file. A failure of a file names it below the screen's texts.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_system.h"
#include "flow/main_flow.h"
#include "rules/sheet.h"
#include "support/file_text.h"
#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/quick_game.h"
#include "support/screen_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::ScoreLine;
using testing::ScreenRow;

using testing::RowText;
using testing::TempDirectory;
using testing::TestContext;

// The file line of a high-score file cut short, with the pointer to the directory
// check that fits after it.
constexpr char kEndsEarly[] = "KUBOLAN.SCO: the file ends early; run kubolan --check-files";

// A high-score file of ten entries, none of them empty.
std::string ShortScoreFile(const std::string& player_entry = "") {
  std::string file;
  for (int i = 1; i <= 10; ++i) {
    const std::string name =
        i == 5 && !player_entry.empty() ? player_entry : "PLAYER " + std::to_string(i);
    file += ScoreLine(name, 1000 - 10 * i);
  }
  return file;
}

// The error screen's rows 3 and 5 for a failure, and row 21 naming the file.
void ExpectErrorScreen(const TestContext& t, const testing::FlowOutcome& outcome,
                       const std::string& location, const std::string& value,
                       const std::string& file_line) {
  ASSERT_FALSE(outcome.ended_normally());
  EXPECT_EQ(RowText(t.screen(), 3),
            ScreenRow("An Error has occured at LINE: " + location + " ", 23));
  EXPECT_EQ(RowText(t.screen(), 5), ScreenRow("The Error value is          : " + value + " ", 23));
  EXPECT_EQ(RowText(t.screen(), 12), ScreenRow("Sorry for any inconvenience this may have", 20));
  EXPECT_EQ(RowText(t.screen(), 21), ScreenRow(file_line, 20));
}

// Passes every call to the real file system; the first opening of the high-score
// file for reading at a moment when `when` holds finds it cut short to the given bytes.
class CuttingFileSystem : public PosixFileSystem {
 public:
  CuttingFileSystem(std::string short_file, std::function<bool()> when)
      : short_file_(std::move(short_file)), when_(std::move(when)) {}

  int Open(const std::string& path, int flags, int mode) override {
    if (!cut_ && path.ends_with("KUBOLAN.SCO") && (flags & O_ACCMODE) == O_RDONLY && when_()) {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << short_file_;
      cut_ = true;
    }
    return PosixFileSystem::Open(path, flags, mode);
  }

  bool cut() const { return cut_; }

 private:
  std::string short_file_;
  std::function<bool()> when_;
  bool cut_ = false;
};

class FlowFailureTest : public ::testing::Test {
 protected:
  FlowFailureTest() { testing::PrepareGameDirectory(t_.dir); }

  TestContext t_;
};

// The high-score files the game refuses before a game is played on them, each with
// its error value and the error screen's file line: every entry is read, whatever
// entry the board's best scores come from, and every score checked.
struct RefusedTable {
  const char* what;
  std::string file;
  const char* value;
  std::string file_line;
};
std::vector<RefusedTable> RefusedTables() {
  return {
      {"ten entries", ShortScoreFile(), "62", kEndsEarly},
      // The player's entry, or an empty one, comes before the file ends.
      {"ten entries, the player's fifth", ShortScoreFile("ANN"), "62", kEndsEarly},
      {"49 lines", testing::ShortScoreFile(49), "62", kEndsEarly},
      {"20 lines", testing::ShortScoreFile(20), "62", kEndsEarly},
      {"bytes that are no table", testing::GarbageScoreFile(), "62", kEndsEarly},
      // Below an empty entry: the next rewrite would sort it to the top.
      {"a hidden score beyond 16 bits", testing::HiddenScoreFile(" 99999999"), "6",
       "KUBOLAN.SCO: the score 99999999 cannot be shown on the board"},
      {"a hidden negative score", testing::HiddenScoreFile("-5"), "5",
       "KUBOLAN.SCO: the score -5 cannot be shown on the board"},
  };
}

// Refused in the sign-in's section before the first roll: the whole game the player
// would have played is still waiting in the keys, and nothing is written.
TEST_F(FlowFailureTest, DamagedScoreFileRefusedAtSignIn) {
  for (const RefusedTable& c : RefusedTables()) {
    SCOPED_TRACE(c.what);
    TestContext t;
    testing::PrepareGameDirectory(t.dir);
    t.dir.Write("KUBOLAN.SCO", c.file);
    testing::ScriptSignIn(t, "Ann");
    const std::size_t sign_in_keys = t.terminal.keys_left();
    testing::ScriptQuickGame(t);
    const std::size_t game_keys = t.terminal.keys_left() - sign_in_keys;
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    ExpectErrorScreen(t, outcome, "999", c.value, c.file_line);
    EXPECT_EQ(t.terminal.keys_left(), game_keys);
    EXPECT_EQ(t.dir.Read("KUBOLAN.SCO"), c.file);
    EXPECT_EQ(t.dir.Read("1234.UPL"), "");
  }
}

TEST_F(FlowFailureTest, DamagedScoreFileRefusedBeforeAnotherGame) {
  // The first game ends and enters the table; the file is found damaged when the next
  // game reads its best scores (the final score stands, the totals are reset).
  for (const RefusedTable& c : RefusedTables()) {
    SCOPED_TRACE(c.what);
    // The cut comes once the first game is over and the next one's sheet is new.
    const GameState* game = nullptr;
    bool first_game_over = false;
    CuttingFileSystem file_system(c.file, [&] {
      first_game_over = first_game_over || !AnyBoxOpen(game->score_sheet);
      return first_game_over && AnyBoxOpen(game->score_sheet);
    });
    TestContext t(file_system);
    game = &t.flow.game;
    testing::PrepareGameDirectory(t.dir);
    testing::ScriptSignIn(t, "Ann");
    testing::ScriptQuickGame(t);
    t.terminal.Type("ny");
    const std::size_t first_game_keys = t.terminal.keys_left();
    testing::ScriptQuickGame(t);
    const std::size_t next_game_keys = t.terminal.keys_left() - first_game_keys;
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    ExpectErrorScreen(t, outcome, "999", c.value, c.file_line);
    EXPECT_TRUE(file_system.cut());
    EXPECT_EQ(t.terminal.keys_left(), next_game_keys);
  }
}

// Checked whole at sign-in, the table can be refused at the end of the game only when
// it is changed while the game is played: the update then fails in the game's section.
TEST_F(FlowFailureTest, ShortScoreFileReadByTheUpdate) {
  // The update's reading is the first after the final score is set.
  const GameState* game = nullptr;
  CuttingFileSystem file_system(ShortScoreFile(), [&] { return !AnyBoxOpen(game->score_sheet); });
  TestContext t(file_system);
  game = &t.flow.game;
  testing::PrepareGameDirectory(t.dir);
  testing::ScriptSignIn(t, "Ann");
  testing::ScriptQuickGame(t);
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
  ExpectErrorScreen(t, outcome, "20", "62", kEndsEarly);
  EXPECT_TRUE(file_system.cut());
  EXPECT_EQ(t.dir.Read("1234.UPL"), "");
}

TEST_F(FlowFailureTest, SavedGameWithNoOpenBoxIsDamagedAndKeepsTheIndex) {
  std::string save;
  for (int i = 0; i < 39; ++i) save += " 3\r\n";
  save += " 0 \r\n 4 \r\n";
  const std::string index = "ANN,ANN@@500.SAV,911221\r\n";
  t_.dir.Write("ANN@@500.SAV", save);
  t_.dir.Write("KUBOLAN.INX", index);
  testing::ScriptSignIn(t_, "Ann");
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t_);
  ExpectErrorScreen(t_, outcome, "999", "5", "ANN@@500.SAV: no box of the game is open");
  EXPECT_EQ(t_.dir.Read("KUBOLAN.INX"), index);
  EXPECT_EQ(t_.dir.Read("ANN@@500.SAV"), save);
}

// The first existence probe of the run, the high-score file's at sign-in, puts the
// error screen in force: until then a failure ends on the short report; from the
// probe's start on on the error screen, a failure of the probe's own open (994) too.
TEST_F(FlowFailureTest, TheFirstProbePutsTheErrorScreenInForce) {
  ASSERT_EQ(RunStep(Step::kStartUp, t_.services, t_.flow), Step::kNewSheet);
  EXPECT_EQ(t_.flow.failure_handling, FailureHandling::kNone);
  RunStep(Step::kHighScoreCheck, t_.services, t_.flow);
  EXPECT_EQ(t_.flow.failure_handling, FailureHandling::kErrorScreen);

  TestContext t;
  testing::PrepareGameDirectory(t.dir);
  std::filesystem::create_directory(t.dir.PathOf("KUBOLAN.SCO"));
  testing::ScriptSignIn(t, "Ann");
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
  ExpectErrorScreen(t, outcome, "994", "75",
                    "KUBOLAN.SCO: not a regular file; run kubolan --check-files");
}

TEST_F(FlowFailureTest, MissingInstructionsFile) {
  testing::ScriptSignIn(t_, "Ann");
  t_.random.QueueFaces({1, 2, 3, 4, 5});
  t_.terminal.Type("i");
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t_);
  ExpectErrorScreen(t_, outcome, "999", "53", "KUBOLAN.INS: No such file or directory");
}

}  // namespace
}  // namespace kubo
