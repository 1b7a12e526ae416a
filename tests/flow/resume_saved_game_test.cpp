// Resuming a saved game at sign-in, the one suite of the resume: which entry of the
// index is the player's, what is loaded, what the index and the directory hold after,
// the LOADING pause and what another game does during it, the save files that are
// refused before anything is taken, and whole runs in which a game saved or kept in
// one run comes back in the next. The save file's own reading is tested with its format
// (tests/files/save_file_test.cpp), the resumed board's drawing with the board
// (tests/board/board_screen_test.cpp); a resume cut short at any step with the save's
// intent (tests/files/save_intent_test.cpp).
#include "flow/resume_saved_game.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/game_file_names.h"
#include "flow/main_flow.h"
#include "flow/name_entry.h"
#include "rules/sheet.h"
#include "support/drawn_cells.h"
#include "support/faulty_file_system.h"
#include "support/file_text.h"
#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/kept_game.h"
#include "support/next_game.h"
#include "support/quick_game.h"
#include "support/run_files.h"
#include "support/screen_history.h"
#include "support/screen_text.h"
#include "support/test_context.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

using testing::BoardMismatches;
using testing::CountShowing;
using testing::Crlf;
using testing::FirstShowing;
using testing::kQuitWithoutSaving;
using testing::LastShowing;
using testing::RowForegrounds;
using testing::RowText;
using testing::ScreenRow;
using testing::TestContext;

constexpr std::string_view kLoading = "LOADING PREVIOUSLY SAVED GAME....";
constexpr std::string_view kCommandPrompt = "Change How Many Dice?: ";
const std::vector<std::string> kNoMismatch;

// The value that draws save number n (220 to 998).
double DrawOf(int n) { return (n + 0.5) / 999; }

// A saved game whose first box holds `first_cell`, its other boxes open, with one
// extra QUINZOR and the QUINZOR state 4.
std::string SaveWithFirstCell(const std::string& first_cell) {
  return testing::SaveFileText({first_cell}, {" 1 ", " 4 "});
}

// The resume step on its own, as the sign-in runs it.
class ResumeTest : public ::testing::Test {
 protected:
  ResumeTest() {
    h_.flow.failure_handling = FailureHandling::kErrorScreen;
    ResetSheet(h_.flow.game);
  }
  void SignIn(const std::string& typed) { h_.flow.run.player_name = PlayerNameOf(typed); }
  Step Resume() { return Resume(h_); }
  static Step Resume(TestContext& h) {
    return ResumeSavedGame(h.console, h.files, h.flow.run.player_name, h.flow.game,
                           h.flow.game_progress);
  }

  // Every call to the real system, but those a test makes fail; it counts them all.
  testing::FaultyFileSystem file_system_;
  TestContext h_{file_system_};
};

TEST_F(ResumeTest, LoadsTheGameDeletesItsFileAndRewritesTheIndex) {
  SignIn("bob");
  h_.terminal.KeepHistory();
  h_.dir.Write("BOB@@500.SAV", SaveWithFirstCell("5"));
  h_.dir.Write("ALICE301.SAV", SaveWithFirstCell(".."));
  h_.dir.Write("KUBOLAN.INX", Crlf({"ALICE,ALICE301.SAV,911220",
                                    "BOB" + std::string(27, ' ') + ",BOB@@500.SAV,911221"}));
  EXPECT_EQ(Resume(), Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kTwos, GameColumn::kGame1), std::nullopt);
  EXPECT_EQ(h_.flow.game.extra_quinzors, 1);
  EXPECT_EQ(h_.flow.game.quinzor_state, 4);
  // The game is in play from now on, and the board shows its totals open until the
  // first score.
  EXPECT_EQ(h_.flow.game_progress, GameProgress::kInPlay);
  EXPECT_EQ(h_.flow.totals_on_board, TotalsOnBoard::kOpen);
  EXPECT_FALSE(h_.dir.Exists("BOB@@500.SAV"));
  // The entry the search passed over goes back filled to 30, as the search filled it.
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"),
            Crlf({"ALICE" + std::string(25, ' ') + ",ALICE301.SAV,911220"}));
  // "LOADING" alone on a cleared screen, in green, for two seconds.
  const Screen& loading = h_.terminal.history().back();
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(RowText(loading, row), row == 11 ? ScreenRow(kLoading, 23) : ScreenRow("")) << row;
  }
  EXPECT_EQ(RowForegrounds(loading, 11).substr(22, 33), std::string(33, '2'));
  EXPECT_EQ(h_.clock.NowMs(), 2000);
  EXPECT_FALSE(h_.dir.Exists(kSaveIntentFileName));
}

TEST_F(ResumeTest, NoIndexOrAnEmptyOneGoesStraightToTheBoard) {
  SignIn("bob");
  EXPECT_EQ(Resume(), Step::kFullRedraw);
  EXPECT_FALSE(h_.dir.Exists("KUBOLAN.INX"));
  h_.dir.Write("KUBOLAN.INX", "");
  EXPECT_EQ(Resume(), Step::kFullRedraw);
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), "");
  EXPECT_EQ(h_.terminal.presents(), 0);
  EXPECT_EQ(h_.flow.game_progress, GameProgress::kNone);
}

TEST_F(ResumeTest, DanglingAndHostileEntriesArePassedOverAndNeverOpened) {
  SignIn("bob");
  h_.dir.Write("KUBOLAN.SCO", "scores");
  h_.dir.Write("BOB@@222.SAV", SaveWithFirstCell("12"));
  h_.dir.Write("KUBOLAN.INX",
               Crlf({"BOB,BOB@@111.SAV,911201", "BOB,../x,911202", "BOB,/etc/passwd,911203",
                     "BOB,KUBOLAN.SCO,911204", "BOB,BOB@@222.SAV,911205"}));
  EXPECT_EQ(Resume(), Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 12);
  EXPECT_EQ(h_.dir.Read("KUBOLAN.SCO"), "scores");
  // Every entry without a save file of its own is dropped with the taken one.
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), "");
}

TEST_F(ResumeTest, HandMadeQuotedItemsThatCannotBeWrittenBackAreDropped) {
  SignIn("bob");
  h_.dir.Write("BOB@@500.SAV", SaveWithFirstCell("5"));
  h_.dir.Write("CAROL300.SAV", SaveWithFirstCell("7"));
  // A quoted item may hold a comma or a line end; written back without its quotes it
  // would put every later entry out of step.
  h_.dir.Write("KUBOLAN.INX",
               "\"CAROL, THE\",CAROL300.SAV,911220\r\n"
               "CAROL,CAROL300.SAV,\"9112\r\n20\"\r\n"
               "BOB,BOB@@500.SAV,911221\r\n"
               "DAN,CAROL300.SAV,911222\r\n");
  EXPECT_EQ(Resume(), Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), Crlf({"DAN,CAROL300.SAV,911222"}));
}

TEST_F(ResumeTest, NamesMatchWithoutLeadingBlanks) {
  SignIn(" Bob");
  h_.dir.Write("@BOB@500.SAV", SaveWithFirstCell("7"));
  h_.dir.Write("KUBOLAN.INX", Crlf({" BOB                          ,@BOB@500.SAV,911221"}));
  EXPECT_EQ(Resume(), Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 7);
}

// Another game of the directory at work during the LOADING pause: the resume reads
// the index again after it, so what the other game did stands.
TEST_F(ResumeTest, TheIndexIsReadAgainAfterThePause) {
  SignIn("bob");
  h_.dir.Write("BOB@@500.SAV", SaveWithFirstCell("5"));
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
    if (waits++ == 0) testing::SaveGame(other_game.services, other_game.flow);
  });
  EXPECT_EQ(Resume(), Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  // The entry after the one found goes back as it was read, without trailing blanks.
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), Crlf({"ALICE,ALICE300.SAV,911221"}));
  EXPECT_FALSE(h_.dir.Exists("BOB@@500.SAV"));
}

TEST_F(ResumeTest, AnEntryTakenDuringThePauseStartsANewGame) {
  SignIn("bob");
  h_.dir.Write("BOB@@500.SAV", SaveWithFirstCell("5"));
  h_.dir.Write("ALICE300.SAV", SaveWithFirstCell("7"));
  h_.dir.Write("KUBOLAN.INX", Crlf({"BOB,BOB@@500.SAV,911221", "ALICE,ALICE300.SAV,911221"}));
  // The same player on another terminal resumes the game first.
  TestContext other;
  testing::TestGame other_game(other.console, other.random, other.dates, h_.dir.path());
  other_game.flow.failure_handling = FailureHandling::kErrorScreen;
  other_game.flow.run.player_name = PlayerNameOf("bob");
  ResetSheet(other_game.flow.game);
  int waits = 0;
  h_.terminal.OnWait([&] {
    if (waits++ == 0) {
      ResumeSavedGame(other_game.services.console, other_game.files,
                      other_game.flow.run.player_name, other_game.flow.game,
                      other_game.flow.game_progress);
    }
  });
  EXPECT_EQ(Resume(), Step::kFullRedraw);
  EXPECT_EQ(other_game.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  // Nothing loaded here: a fresh sheet, a game not yet in play, and the index as the
  // other game left it.
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), std::nullopt);
  EXPECT_EQ(h_.flow.game_progress, GameProgress::kNone);
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), Crlf({"ALICE,ALICE300.SAV,911221"}));
  EXPECT_TRUE(h_.dir.Exists("ALICE300.SAV"));
}

// The loaded game is out of the index once it is rewritten: a save file that cannot
// be deleted then does not end the game, and is deleted at the next taking of the
// lock, by this game or another (the resume's intent says so).
TEST_F(ResumeTest, AFailedDeleteGoesOnAndIsRetried) {
  SignIn("bob");
  h_.dir.Write("BOB@@500.SAV", SaveWithFirstCell("5"));
  h_.dir.Write("KUBOLAN.INX", Crlf({"BOB,BOB@@500.SAV,911221"}));
  file_system_.Fail(testing::FsCall::kUnlink, EBUSY);
  EXPECT_EQ(Resume(), Step::kFullRedraw);
  EXPECT_EQ(h_.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
  EXPECT_EQ(h_.dir.Read("KUBOLAN.INX"), "");
  EXPECT_TRUE(h_.dir.Exists("BOB@@500.SAV"));

  EXPECT_TRUE(h_.dir.Exists(kSaveIntentFileName));

  testing::NextGameTakesTheLock(h_.dir.path());
  EXPECT_FALSE(h_.dir.Exists("BOB@@500.SAV"));
  EXPECT_FALSE(h_.dir.Exists(kSaveIntentFileName));
}

// A resume that fails, in the section of saving and resuming, naming the file at
// fault, takes nothing: the index, the save file and the game stay as they were.
TEST_F(ResumeTest, BrokenFilesFailBeforeAnythingIsTaken) {
  struct Case {
    std::string index;
    std::string save;
    ErrorValue value;
    std::string file;  // the file the failure names
  };
  const std::string bob = Crlf({"ALICE,ALICE301.SAV,911220", "BOB,BOB@@500.SAV,911221"});
  const Case cases[] = {
      // An index line with fewer than three items.
      {Crlf({"BOB,BOB@@500.SAV"}), "", ErrorValue::kInputPastEndOfFile, "KUBOLAN.INX"},
      // An index name longer than 30 characters.
      {Crlf({std::string(31, 'B') + ",BOB@@500.SAV,911221"}), "", ErrorValue::kIllegalFunctionCall,
       "KUBOLAN.INX"},
      // Save files that are short or damaged (their reading's own cases are in
      // tests/files/save_file_test.cpp).
      {bob, Crlf({" 5", ".."}), ErrorValue::kInputPastEndOfFile, "BOB@@500.SAV"},
      {bob, testing::FullSaveFileText(" 3", {" 0 ", " 3 "}), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV"},
      {bob, SaveWithFirstCell("100"), ErrorValue::kIllegalFunctionCall, "BOB@@500.SAV"},
      {bob, SaveWithFirstCell("99999"), ErrorValue::kOverflow, "BOB@@500.SAV"},
      {bob, testing::SaveFileText({" 5"}, {" 0 ", " 7 "}), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV"},
      {bob, testing::SaveFileText({" 5"}, {" 330 ", " 4 "}), ErrorValue::kIllegalFunctionCall,
       "BOB@@500.SAV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index + c.save);
    TestContext h;
    h.flow.failure_handling = FailureHandling::kErrorScreen;
    h.flow.run.player_name = PlayerNameOf("bob");
    ResetSheet(h.flow.game);
    h.dir.Write("KUBOLAN.INX", c.index);
    h.dir.Write("ALICE301.SAV", SaveWithFirstCell(".."));
    if (!c.save.empty()) h.dir.Write("BOB@@500.SAV", c.save);
    try {
      RunStep(Step::kResumeSavedGame, h.services, h.flow);
      ADD_FAILURE() << "no failure";
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), c.value);
      EXPECT_EQ(error.location(), 999);
      EXPECT_EQ(error.file(), c.file);
    }
    EXPECT_EQ(h.dir.Read("KUBOLAN.INX"), c.index);
    if (!c.save.empty()) {
      EXPECT_EQ(h.dir.Read("BOB@@500.SAV"), c.save);
    }
    EXPECT_FALSE(h.dir.Exists(kSaveIntentFileName));
    EXPECT_EQ(h.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), std::nullopt);
    EXPECT_EQ(h.flow.game_progress, GameProgress::kNone);
  }
}

// The game that an end of the run kept (a hang-up, a failure, the end of the input:
// ANN's two quick turns, tests/support/kept_game.h) comes back at her next sign-in.
TEST(ResumeRunTest, AKeptGameComesBackAtTheNextSignIn) {
  TestContext t;
  testing::PrepareGameDirectory(t.dir);
  t.dir.Write(kSaveIndexFileName, testing::AnnIndex());
  t.dir.Write(testing::kAnnSave, testing::AnnTwoTurnsSave());
  testing::ScriptSignIn(t, "ann");
  t.random.QueueFaces({1, 2, 3, 4, 5});
  t.terminal.Type(kQuitWithoutSaving);
  const testing::FlowOutcome resumed = testing::RunWholeFlow(t);
  ASSERT_TRUE(resumed.ended_normally()) << resumed.Describe();
  EXPECT_EQ(t.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 1);
  EXPECT_EQ(t.flow.game.score_sheet.Box(Category::kTwos, GameColumn::kGame1), 2);
  EXPECT_EQ(t.flow.game.score_sheet.Box(Category::kThrees, GameColumn::kGame1), std::nullopt);
  EXPECT_EQ(t.dir.Read(kSaveIndexFileName), "");
  EXPECT_TRUE(testing::SaveFiles(t.dir).empty());
}

// Boxes filled before the save: the three QUINZOR boxes, then five 6s as sixes, which
// earn an extra QUINZOR.
struct Box {
  std::array<int, 5> faces;
  char category;
  char game;
};
const Box kSavedBoxes[] = {
    {{2, 2, 2, 2, 2}, 'C', '1'},
    {{1, 2, 3, 4, 6}, 'C', '2'},
    {{5, 5, 5, 5, 5}, 'C', '3'},
    {{6, 6, 6, 6, 6}, '6', '1'},
};

// The game those boxes make, as the save keeps it.
GameState SavedGameOfBoxes() {
  GameState game;
  ResetSheet(game);
  game.score_sheet.Box(Category::kSixes, GameColumn::kGame1) = 30;
  game.score_sheet.Box(Category::kQuinzor, GameColumn::kGame1) = 50;
  game.score_sheet.Box(Category::kQuinzor, GameColumn::kGame2) = 0;
  game.score_sheet.Box(Category::kQuinzor, GameColumn::kGame3) = 50;
  game.extra_quinzors = 1;
  game.quinzor_state = 4;
  return game;
}

TEST(ResumeRunTest, AGameSavedInOneRunComesBackInTheNext) {
  TestContext first;
  testing::PrepareGameDirectory(first.dir);
  testing::ScriptSignIn(first, "Alice");
  for (const Box& box : kSavedBoxes) {
    testing::ScriptQuickTurn(first, box.faces, box.category, box.game);
  }
  first.random.QueueFaces({1, 2, 3, 4, 4});
  first.terminal.Type("qyy");
  first.random.QueueValue(0.5);  // the save file's number: 499
  first.terminal.Type("n");
  testing::FlowOutcome outcome = testing::RunWholeFlow(first);
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(first.random.values_left(), 0u);
  EXPECT_EQ(first.dir.Read("ALICE499.SAV"),
            testing::SaveFileOfBoxes({{Category::kSixes, GameColumn::kGame1, "30"},
                                      {Category::kQuinzor, GameColumn::kGame1, "50"},
                                      {Category::kQuinzor, GameColumn::kGame2, " 0"},
                                      {Category::kQuinzor, GameColumn::kGame3, "50"}},
                                     {" 1 ", " 4 "}));  // extra_quinzors, quinzor_state
  EXPECT_EQ(first.dir.Read("KUBOLAN.INX"),
            "ALICE" + std::string(25, ' ') + ",ALICE499.SAV,911221\r\n");

  // The next run: the saved game comes back, is deleted and leaves the index.
  TestContext second;
  testing::TestGame next_run(second.console, second.random, second.dates, first.dir.path());
  second.terminal.KeepHistory();
  testing::ScriptSignIn(second, "alice");
  // Five 1s as aces: another extra QUINZOR, and the first totals of the resumed game.
  testing::ScriptQuickTurn(second, {1, 1, 1, 1, 1}, '1', '1');
  std::set<std::pair<char, char>> filled = {
      {'C', '1'}, {'C', '2'}, {'C', '3'}, {'6', '1'}, {'1', '1'}};
  const std::string keys = "123456789ABCD";
  for (char game : {'1', '2', '3'}) {
    for (char category : keys) {
      if (filled.contains({category, game})) continue;
      testing::ScriptQuickTurn(second, testing::kQuickGameFaces, category, game);
    }
  }
  second.terminal.Type("ny");  // the finished game enters the table; another game
  second.random.QueueFaces({1, 2, 3, 4, 5});
  second.terminal.Type(kQuitWithoutSaving);
  outcome = testing::RunWholeFlow(next_run);
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(second.terminal.keys_left(), 0u);
  EXPECT_EQ(second.random.values_left(), 0u);

  const std::vector<Screen>& history = second.terminal.history();
  const Screen* loading = FirstShowing(history, 11, kLoading);
  ASSERT_NE(loading, nullptr);
  // The resumed board at its first roll: the saved game, its totals open (the bonus
  // points of its extra QUINZOR among the point totals at once).
  const Screen* board = FirstShowing(history, 13, kCommandPrompt);
  ASSERT_NE(board, nullptr);
  GameState resumed = SavedGameOfBoxes();
  resumed.dice_set = {1, 1, 1, 1, 1};
  resumed.rolls_used = 1;
  EXPECT_EQ(BoardMismatches(*board, resumed, TotalsOnBoard::kOpen, "   0"), kNoMismatch);

  // From the first score on, the board shows every total as the boxes make them, with
  // the second extra QUINZOR: at the next turn's first roll.
  std::vector<const Screen*> prompts;
  for (const Screen& screen : history) {
    if (testing::Shows(screen, 13, kCommandPrompt)) prompts.push_back(&screen);
  }
  ASSERT_GE(prompts.size(), 2u);
  GameState after = SavedGameOfBoxes();
  after.score_sheet.Box(Category::kAces, GameColumn::kGame1) = 5;
  after.extra_quinzors = 2;
  after.dice_set = {1, 2, 3, 4, 5};
  after.rolls_used = 1;
  EXPECT_EQ(BoardMismatches(*prompts[1], after, TotalsOnBoard::kComputed, "   0"), kNoMismatch);

  EXPECT_FALSE(first.dir.Exists("ALICE499.SAV"));
  EXPECT_EQ(first.dir.Read("KUBOLAN.INX"), "");
  // The second game of the run starts fresh: nothing to resume, a new sheet.
  EXPECT_EQ(CountShowing(history, 11, kLoading), 1);
  const Screen* fresh = LastShowing(history, 13, kCommandPrompt);
  ASSERT_NE(fresh, nullptr);
  GameState new_game;
  ResetSheet(new_game);
  new_game.dice_set = {1, 2, 3, 4, 5};
  new_game.rolls_used = 1;
  EXPECT_EQ(BoardMismatches(*fresh, new_game, TotalsOnBoard::kOpen,
                            next_run.flow.run.top_score_text, next_run.flow.run.personal_best_text),
            kNoMismatch);
}

// Two players' saved games, each made and resumed in a run of its own over one game
// directory: each sign-in gets its own player's game back and leaves the other's.
TEST(ResumeRunTest, TwoPlayersSavesComeBackToEachOwner) {
  testing::TempDirectory dir;
  testing::PrepareGameDirectory(dir);
  struct RunResult {
    testing::FlowOutcome outcome;
    GameState game;  // the game on the board at the end of the run
    int loadings;
  };
  // One run: sign in as `name`; "save" scores `faces` under `category` of game 1 and
  // saves at the next prompt with the random value `save_draw`; otherwise quits.
  auto run = [&](std::string_view name, bool save, const std::array<int, 5>& faces, char category,
                 double save_draw) {
    TestContext t;
    testing::TestGame next_run(t.console, t.random, t.dates, dir.path());
    t.terminal.KeepHistory();
    testing::ScriptSignIn(t, name);
    if (save) testing::ScriptQuickTurn(t, faces, category, '1');
    t.random.QueueFaces({2, 2, 3, 4, 6});
    if (save) {
      t.terminal.Type("qyy");
      t.random.QueueValue(save_draw);
      t.terminal.Type("n");
    } else {
      t.terminal.Type(kQuitWithoutSaving);
    }
    RunResult result{testing::RunWholeFlow(next_run), next_run.flow.game,
                     CountShowing(t.terminal.history(), 11, kLoading)};
    EXPECT_EQ(t.terminal.keys_left(), 0u) << name;
    EXPECT_EQ(t.random.values_left(), 0u) << name;
    return result;
  };
  const std::string bob_line = "BOB" + std::string(27, ' ') + ",BOB@@599.SAV,911221\r\n";

  ASSERT_TRUE(run("Alice", true, {1, 1, 1, 2, 3}, '1', 0.5).outcome.ended_normally());
  ASSERT_TRUE(run("Bob", true, {6, 6, 6, 6, 6}, '6', 0.6).outcome.ended_normally());
  // An entry taken over is written back as it was read, without its trailing blanks.
  EXPECT_EQ(dir.Read("KUBOLAN.INX"), "ALICE,ALICE499.SAV,911221\r\n" + bob_line);

  const RunResult alice = run("alice", false, {}, ' ', 0);
  ASSERT_TRUE(alice.outcome.ended_normally()) << alice.outcome.Describe();
  EXPECT_EQ(alice.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 3);
  EXPECT_EQ(alice.game.score_sheet.Box(Category::kSixes, GameColumn::kGame1), std::nullopt);
  EXPECT_FALSE(dir.Exists("ALICE499.SAV"));
  EXPECT_TRUE(dir.Exists("BOB@@599.SAV"));
  // Bob's entry alone is left, its name with or without the trailing blanks.
  const std::string index = dir.Read("KUBOLAN.INX").value_or("");
  EXPECT_TRUE(index == bob_line || index == "BOB,BOB@@599.SAV,911221\r\n") << index;

  const RunResult bob = run("Bob", false, {}, ' ', 0);
  ASSERT_TRUE(bob.outcome.ended_normally()) << bob.outcome.Describe();
  EXPECT_EQ(bob.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), std::nullopt);
  EXPECT_EQ(bob.game.score_sheet.Box(Category::kSixes, GameColumn::kGame1), 30);
  EXPECT_FALSE(dir.Exists("BOB@@599.SAV"));
  EXPECT_EQ(dir.Read("KUBOLAN.INX"), "");

  // Nothing is left for either of them.
  const RunResult again = run("Alice", false, {}, ' ', 0);
  ASSERT_TRUE(again.outcome.ended_normally()) << again.outcome.Describe();
  EXPECT_EQ(again.loadings, 0);
}

}  // namespace
}  // namespace kubo
