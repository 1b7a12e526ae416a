// Pastes at the command prompt through the real step loop: keys the game reads are
// all taken, and of a thousand keys it has no use for, the first refusal keeps
// fifteen, so the game answers the player's next key after sixteen refusals.
#include <gtest/gtest.h>

#include <string>

#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/quick_game.h"
#include "support/screen_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

TEST(PasteTest, AThousandKeysCostSixteenRefusalsAndTheGameAnswersAgain) {
  testing::TestContext t;
  testing::PrepareGameDirectory(t.dir);
  testing::ScriptSignIn(t, "Ann");
  t.random.QueueFaces({1, 2, 3, 4, 6});
  t.terminal.Paste(std::string(1000, 'z'));
  // The player's next key, well after sixteen refusals of 3 seconds would be over.
  t.terminal.Press(Key('q'), 50'000);
  t.terminal.Type("ynn");  // quits without saving: the game answers every key
  // Each refusal's pause is one wait with the refusal on the board.
  int refusals = 0;
  t.terminal.OnWait([&] {
    if (testing::RowText(t.screen(), 14).find("INVALID RESPONSE!!") != std::string::npos) {
      ++refusals;
    }
  });
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
  EXPECT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(refusals, 16);
  EXPECT_EQ(t.terminal.keys_left(), 0u);
}

TEST(PasteTest, TwentyEntersAndAScoreSentAtOnceAreAllRead) {
  testing::TestContext t;
  testing::PrepareGameDirectory(t.dir);
  testing::ScriptSignIn(t, "Ann");
  t.random.QueueFaces({2, 2, 3, 4, 6});
  // Each Enter asks again at the command prompt; then twos in game 1.
  t.terminal.Paste(std::string(20, '\r') + "p21");
  t.random.QueueFaces({1, 2, 3, 4, 5});
  t.terminal.Type(testing::kQuitWithoutSaving);
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
  EXPECT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(t.flow.game.score_sheet.Box(Category::kTwos, GameColumn::kGame1), 4);
  EXPECT_EQ(t.terminal.keys_left(), 0u);
}

}  // namespace
}  // namespace kubo
