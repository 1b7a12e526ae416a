// The game an end of the run keeps: ANN's two quick turns saved under the name its
// draw of 0 gives, and the checks that the next sign-in gets it back.
#ifndef KUBO_TESTS_SUPPORT_KEPT_GAME_H_
#define KUBO_TESTS_SUPPORT_KEPT_GAME_H_

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_text.h"
#include "support/flow_run.h"
#include "support/quick_game.h"
#include "support/temp_directory.h"
#include "support/test_context.h"

namespace kubo::testing {

// What a save of ANN is called when its draw is 0, raised to 220.
inline constexpr std::string_view kAnnSave = "ANN@@220.SAV";

// The save index naming that save, dated as the test dates are.
inline std::string AnnIndex() { return PaddedName("ANN") + ",ANN@@220.SAV,911221\r\n"; }

// The save files of `dir`.
inline std::vector<std::string> SaveFiles(const TempDirectory& dir) {
  std::vector<std::string> saves;
  for (const std::string& name : dir.Names()) {
    if (name.ends_with(".SAV")) saves.push_back(name);
  }
  return saves;
}

// A high-score file of fifty entries: the top-players list asks for its second page
// with the file open.
inline std::string FullHighScoreFile() {
  std::vector<Standing> standings;
  for (int i = 1; i <= 50; ++i) standings.push_back({"P" + std::to_string(i), 2000 - i});
  return ScoreFileOf(standings);
}

// Signs ANN in again on a copy of `dir` and checks that the two quick turns come back
// (aces 1 and twos 2 of game 1, threes open) and that the save is gone after it.
inline void ExpectTheKeptGameResumes(const TempDirectory& dir) {
  TestContext next;
  for (const std::string& name : dir.Names()) next.dir.Write(name, *dir.Read(name));
  ScriptSignIn(next, "ann");
  next.random.QueueFaces({1, 2, 3, 4, 5});
  next.terminal.Type(kQuitWithoutSaving);
  const FlowOutcome resumed = RunWholeFlow(next);
  ASSERT_TRUE(resumed.ended_normally()) << resumed.Describe();
  EXPECT_EQ(next.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 1);
  EXPECT_EQ(next.flow.game.score_sheet.Box(Category::kTwos, GameColumn::kGame1), 2);
  EXPECT_EQ(next.flow.game.score_sheet.Box(Category::kThrees, GameColumn::kGame1), std::nullopt);
  EXPECT_EQ(next.dir.Read("KUBOLAN.INX"), "");
  EXPECT_TRUE(SaveFiles(next.dir).empty());
}

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_KEPT_GAME_H_
