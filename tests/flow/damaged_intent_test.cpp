// Damaged intent files met by a whole run: start-up, the sign-in and a hang-up's save
// go on as ever, each damaged intent moved aside unchanged and nothing of it applied.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "files/game_file_names.h"
#include "support/file_text.h"
#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/kept_game.h"
#include "support/quick_game.h"
#include "support/test_context.h"

namespace kubo {
namespace {

TEST(DamagedIntentTest, NoSignInOrHangUpSaveStopsOnADamagedIntent) {
  testing::TestContext t;
  testing::PrepareGameDirectory(t.dir);
  const std::string scores = testing::ScoreFileOf({{"ZED", 900}});
  t.dir.Write(kHighScoreFileName, scores);
  // A score intent whose record and table are no record and no table, and a save
  // intent of no kind.
  const std::string score_intent = "1234.UPL\r\n 1 \r\n" + std::string(74, 'r') + "\r\n\x01 no";
  const std::string save_intent = "KEEP\r\nANN@@220.SAV\r\n";
  t.dir.Write(kIntentFileName, score_intent);
  t.dir.Write(kSaveIntentFileName, save_intent);
  testing::ScriptSignIn(t, "Ann");
  testing::ScriptQuickTurns(t, 2);
  t.random.QueueFaces({6, 6, 6, 6, 6});
  t.random.QueueValue(0);  // the save's number: 0, raised to 220
  t.terminal.Signal(SIGHUP);
  const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
  EXPECT_EQ(outcome.end_status, 128 + SIGHUP) << outcome.Describe();
  EXPECT_EQ(t.dir.Read("KUBOLAN.PND.DAMAGED"), score_intent);
  EXPECT_EQ(t.dir.Read("KUBOLAN.SVP.DAMAGED"), save_intent);
  EXPECT_FALSE(t.dir.Exists(kIntentFileName));
  EXPECT_FALSE(t.dir.Exists(kSaveIntentFileName));
  EXPECT_EQ(t.dir.Read(kHighScoreFileName), scores);
  EXPECT_EQ(t.dir.Read("1234.UPL"), "");
  testing::ExpectTheKeptGame(t.dir);
}

}  // namespace
}  // namespace kubo
