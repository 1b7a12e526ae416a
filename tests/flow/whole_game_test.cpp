// A whole game of 39 turns through the real step loop, from start-up to the exit,
// with scripted keys and dice; and a thousand games in one run on a small stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "flow/main_flow.h"
#include "rules/totals.h"
#include "support/board_colours.h"
#include "support/file_text.h"
#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/picture.h"
#include "support/quick_game.h"
#include "support/screen_history.h"
#include "support/screen_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::ScoreFileOf;
using testing::ScreenRow;

using testing::LastShowing;
using testing::RowBackgrounds;
using testing::RowForegrounds;
using testing::RowText;
using testing::ScreenSpan;
using testing::Shows;
using testing::TestContext;

// One turn: every key from the first command prompt to the game key, and every face
// rolled, in order (the first roll's five, then the re-rolled dice).
struct Turn {
  std::string keys;
  std::vector<int> faces;
};

// The 39 turns. The scores each box gets, and the totals they make, are worked out
// by hand in tests/fixtures/flow/whole_game_scores.txt.
const std::vector<Turn>& WholeGameTurns() {
  static const std::vector<Turn> turns = {
      // Game 1: upper sum 72, so the bonus of 35.
      {"234p11", {1, 1, 5, 6, 3, 1, 2}},         // dice 3 and 4 again: 1 1 1 2 3, aces 3
      {" \rP21", {2, 2, 2, 5, 6}},               // blank ignored, Enter asks again; twos 6
      {"P31", {3, 3, 3, 3, 1}},                  // threes 12
      {"+41", {4, 4, 4, 2, 2}},                  // fours 12
      {"051", {5, 5, 5, 1, 2}},                  // fives 15
      {"5P61", {2, 3, 4, 5, 1, 6, 6, 6, 6, 2}},  // all five again; sixes 24
      {"p71", {4, 4, 4, 5, 6}},                  // three of a kind 23
      {"P81", {6, 6, 6, 6, 5}},                  // four of a kind 29
      {"P91", {2, 2, 2, 5, 5}},                  // full house 25
      {"pa1", {1, 2, 3, 4, 6}},                  // small straight 30
      {"pb1", {2, 3, 4, 5, 6}},                  // large straight 40
      // Dice 3, 4, 5 again, then die 4: the third roll goes straight to the category.
      {"334514c1", {3, 3, 1, 2, 4, 3, 5, 3, 3}},  // QUINZOR 50
      {"pd1", {6, 5, 4, 4, 1}},                   // chance 20
      // Game 2: upper sum 62, no bonus; two boxes score 0.
      {"P12", {1, 1, 2, 3, 4}},       // aces 2
      {"P22", {2, 2, 2, 1, 3}},       // twos 6
      {"P32", {3, 3, 3, 1, 2}},       // threes 9
      {"P42", {4, 4, 4, 1, 2}},       // fours 12
      {"13P52", {5, 5, 1, 1, 2, 5}},  // die 3 again: fives 15
      {"P62", {6, 6, 6, 1, 2}},       // sixes 18
      {"P72", {1, 2, 3, 4, 5}},       // three of a kind 0
      {"P82", {5, 5, 5, 5, 2}},       // four of a kind 22
      {"P92", {3, 3, 3, 6, 6}},       // full house 25
      {"PA2", {1, 3, 4, 5, 6}},       // small straight 30
      {"PB2", {1, 2, 3, 4, 5}},       // large straight 40
      {"PC2", {1, 2, 3, 4, 6}},       // QUINZOR 0: the second QUINZOR box
      {"PD2", {6, 6, 5, 5, 4}},       // chance 26
      // Game 3: its QUINZOR first, then five 1s as aces earn an extra QUINZOR.
      {"PC3", {6, 6, 6, 6, 6}},    // QUINZOR 50, the third box: no extra
      {"P13", {1, 1, 1, 1, 1}},    // aces 5 and the extra QUINZOR
      {"P23", {2, 2, 3, 4, 5}},    // twos 4
      {"P33", {3, 3, 1, 2, 4}},    // threes 6
      {"P43", {4, 4, 4, 4, 6}},    // fours 16
      {"P53", {5, 5, 1, 2, 3}},    // fives 10
      {"P63", {6, 6, 6, 6, 1}},    // sixes 24: upper sum 65, bonus 35
      {"P73", {5, 5, 5, 2, 3}},    // three of a kind 20
      {"P83", {2, 2, 2, 2, 6}},    // four of a kind 14
      {"P93", {1, 1, 4, 4, 4}},    // full house 25
      {"PA3", {2, 3, 4, 5, 5}},    // small straight 30
      {"PB3", {2, 3, 4, 5, 6}},    // large straight 40
      {"PC3D3", {1, 1, 2, 2, 3}},  // QUINZOR 3 is taken: refused; chance 9
  };
  return turns;
}

// The point totals, columns 65 to 78: 324 + 2 x 205 + 3 x 288 and one extra QUINZOR.
const std::vector<std::pair<int, std::string>> kPointTotals = {
    {19, "Total Pts 1598"}, {20, "Bonus Pts  100"}, {21, "          ----"}, {22, "Grand Tot 1698"}};
constexpr double kFinalScore = 1698;

class WholeGameTest : public ::testing::Test {
 protected:
  WholeGameTest() {
    testing::PrepareGameDirectory(t_.dir);
    t_.terminal.KeepHistory();
  }

  TestContext t_;
};

TEST_F(WholeGameTest, ThirtyNineTurnsFromStartUpToTheExit) {
  t_.terminal.Type("\r");  // ends the title's pause and is read by its key loop
  t_.terminal.Type("ada lovelace\r");
  ASSERT_EQ(WholeGameTurns().size(), 39u);
  for (const Turn& turn : WholeGameTurns()) {
    for (int face : turn.faces) t_.random.QueueFaces({face});
    t_.terminal.Type(turn.keys);
  }
  // "THE GAME IS OVER !!" stands for its whole 3 seconds; the offer's answer comes
  // after it, then the play-again question's.
  t_.terminal.Press(Key('n'), 4000);
  t_.terminal.Type("n");

  const testing::FlowOutcome outcome = testing::RunWholeFlow(t_);
  ASSERT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t_.terminal.keys_left(), 0u);
  EXPECT_EQ(t_.random.values_left(), 0u);
  EXPECT_EQ(FinalScore(t_.flow.game), kFinalScore);
  EXPECT_EQ(t_.flow.run.player_name, "ADA LOVELACE" + std::string(18, ' '));

  const std::vector<Screen>& history = t_.terminal.history();
  const Screen* over = LastShowing(history, 14, "THE GAME IS OVER !!");
  ASSERT_NE(over, nullptr);
  for (const std::string& mismatch :
       testing::PictureMismatches(*over, "flow/whole_game_scores.txt", {1, 23, 1, 32})) {
    ADD_FAILURE() << mismatch;
  }
  for (const auto& [row, text] : kPointTotals) {
    EXPECT_EQ(ScreenSpan(*over, row, 65, 14), text) << "row " << row;
  }
  EXPECT_EQ(ScreenSpan(*over, 9, 65, 2), " 3");
  // The first run in an empty directory: both best scores blank.
  EXPECT_EQ(ScreenSpan(*over, 4, 65, 14), std::string(14, ' '));
  EXPECT_EQ(ScreenSpan(*over, 7, 65, 14), std::string(14, ' '));
  EXPECT_EQ(ScreenSpan(*over, 14, 35, 29), "   THE GAME IS OVER !!       ");
  EXPECT_EQ(RowForegrounds(*over, 14).substr(37, 19), std::string(19, '1'));
  EXPECT_EQ(RowBackgrounds(*over, 14).substr(37, 19), std::string(19, '7'));
  // Everything else of the board keeps its colours.
  for (const std::string& mismatch : testing::BoardColourMismatches(*over)) {
    if (mismatch.starts_with("row 14 ")) continue;
    ADD_FAILURE() << mismatch;
  }

  // The score entered the table: the offer came, then the question on black.
  const Screen* offer = LastShowing(history, 11, "Do You Want to View the Top Player List?");
  ASSERT_NE(offer, nullptr);
  // (Each question is presented while it waits, before the echo of its answer.)
  EXPECT_EQ(RowText(*offer, 11), ScreenRow("Do You Want to View the Top Player List? <Y/n>", 20));
  const Screen* again = LastShowing(history, 11, "Do You Want to Play Another Game?");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(RowText(*again, 11), ScreenRow("Do You Want to Play Another Game? <Y/n>", 23));
  EXPECT_EQ(RowBackgrounds(*again, 1), std::string(80, '0'));
  EXPECT_LT(offer, again);
  EXPECT_LT(over, offer);
  // The exit leaves a cleared screen.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowText(t_.terminal.presented(), row), std::string(80, ' ')) << row;
  }

  EXPECT_EQ(t_.dir.Read("KUBOLAN.SCO"), ScoreFileOf({{"ADA LOVELACE", 1698}}));
  // The player is not on the roster: the upload file stays empty.
  EXPECT_EQ(t_.dir.Read("1234.UPL"), "");
}

TEST_F(WholeGameTest, RollsLeftThroughTheTurnsAndTheThirdRoll) {
  t_.terminal.Type("\rada\r");
  for (const Turn& turn : WholeGameTurns()) {
    for (int face : turn.faces) t_.random.QueueFaces({face});
    t_.terminal.Type(turn.keys);
  }
  t_.terminal.Type("nn");
  ASSERT_TRUE(testing::RunWholeFlow(t_).ended_normally());

  int prompts_after_first_roll = 0;
  int prompts_after_second_roll = 0;
  int categories_after_third_roll = 0;
  for (const Screen& screen : t_.terminal.history()) {
    const std::string rolls_left = ScreenSpan(screen, 9, 65, 2);
    if (Shows(screen, 13, "Change How Many Dice?: ")) {
      // The prompt never stands beside " 0" or " 3" rolls left.
      EXPECT_TRUE(rolls_left == " 2" || rolls_left == " 1") << rolls_left;
      if (rolls_left == " 2") ++prompts_after_first_roll;
      if (rolls_left == " 1") ++prompts_after_second_roll;
    }
    if (Shows(screen, 13, "Choose Category (1-9,A-D): ") && rolls_left == " 0") {
      ++categories_after_third_roll;
    }
  }
  EXPECT_GT(prompts_after_first_roll, 39);
  EXPECT_GT(prompts_after_second_roll, 0);
  EXPECT_GT(categories_after_third_roll, 0);
}

// The flow run on a thread of its own, for the stack test.
struct StackRun {
  TestContext* t;
  testing::FlowOutcome outcome;
};

void* RunFlowOnThread(void* arg) {
  auto* run = static_cast<StackRun*>(arg);
  run->outcome = testing::RunWholeFlow(*run->t);
  return nullptr;
}

TEST(ManyGamesTest, AThousandGamesInOneRunOnASmallStack) {
  constexpr int kGames = 1000;
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::size_t kStackBytes = 1024 * 1024;  // the sanitizer's frames are larger
#else
  constexpr std::size_t kStackBytes = 256 * 1024;
#endif
  TestContext t;
  testing::PrepareGameDirectory(t.dir);
  testing::ScriptSignIn(t, "Bo");
  for (int game = 1; game <= kGames; ++game) {
    testing::ScriptQuickGame(t);
    // Only the first game's score enters the table; the same name and score later
    // leave the file alone and make no offer.
    if (game == 1) t.terminal.Type("n");
    t.terminal.Type(game < kGames ? "y" : "n");
  }
  ASSERT_EQ(t.random.values_left(), std::size_t{kGames} * testing::kBoxesPerGame * 5);

  StackRun run{&t, {}};
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, kStackBytes), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, RunFlowOnThread, &run), 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);

  ASSERT_TRUE(run.outcome.ended_normally()) << run.outcome.Describe();
  // Every game of the thousand rolled its 39 x 5 dice, and every key was read.
  EXPECT_EQ(t.random.values_left(), 0u);
  EXPECT_EQ(t.terminal.keys_left(), 0u);
  EXPECT_EQ(FinalScore(t.flow.game), testing::kQuickGameScore);
  const std::string scores = t.dir.Read("KUBOLAN.SCO").value_or("");
  EXPECT_TRUE(scores.starts_with("BO" + std::string(28, ' ') + ", 600 \r\n")) << scores;
}

}  // namespace
}  // namespace kubo
