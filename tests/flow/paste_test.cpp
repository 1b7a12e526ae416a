// A paste at the command prompt through the real step loop: of a thousand keys the
// game has no use for, the keyboard buffer keeps fifteen, so the game answers the
// player's next key after fifteen refusals.
#include <gtest/gtest.h>

#include <string>

#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/quick_game.h"
#include "support/screen_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

TEST(PasteTest, AThousandKeysCostFifteenRefusalsAndTheGameAnswersAgain) {
  testing::TestContext t;
  testing::PrepareGameDirectory(t.dir);
  testing::ScriptSignIn(t, "Ann");
  t.random.QueueFaces({1, 2, 3, 4, 6});
  t.terminal.Paste(std::string(1000, 'z'));
  // The player's next key, well after fifteen refusals of 3 seconds would be over.
  t.terminal.Press("q", 50'000);
  t.terminal.Type("ynn");  // quits without saving: the game answers every key
  // Each refusal's pause is one wait with the refusal on the board.
  int refusals = 0;
  t.terminal.OnWait([&] {
    if (testing::RowText(t.screen(), 14).find("INVALID RESPONSE!!") != std::string::npos) {
      ++refusals;
    }
  });
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t.ctx);
  EXPECT_TRUE(outcome.ended_normally()) << outcome.Describe();
  EXPECT_EQ(refusals, 15);
  EXPECT_EQ(t.terminal.keys_left(), 0u);
}

}  // namespace
}  // namespace kubo
