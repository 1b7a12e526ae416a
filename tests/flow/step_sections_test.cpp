// The section of each step: the location number the error screen shows for a failure
// in the step's own body, as the step loop records it. Each case makes one step fail
// where no operation inside it names a section of its own (a terminal that cannot be
// written, the keys or the dice running out, a total no cell can hold, a lock that
// cannot be taken, a damaged file).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "context/step.h"
#include "core/game_error.h"
#include "flow/main_flow.h"
#include "flow/name_entry.h"
#include "rules/sheet.h"
#include "support/file_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::TestContext;

struct Case {
  const char* name;
  Step step;
  std::function<void(TestContext&)> prepare;
  ErrorValue value;
  int32_t location;
};

void SignedIn(TestContext& t) { t.ctx.run.player_name = PlayerNameOf("Ann"); }

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"StartUp", Step::kStartUp,
       [](TestContext& t) { t.dir.Write("KUBOLAN.CFG", std::string(31, 'N') + "/1\r\n"); },
       ErrorValue::kIllegalFunctionCall, 0},
      {"Title", Step::kTitleScreen,
       [](TestContext& t) { t.terminal.FailPresentShowing("K U B O   L A N D I A"); },
       ErrorValue::kDeviceIoError, 999},
      // The typed line's keys run out.
      {"NameEntry", Step::kNameEntry, [](TestContext&) {}, ErrorValue::kDeviceIoError, 999},
      // No high-score file, and a directory where the lock file goes: the taking fails.
      {"HighScoreCheck", Step::kHighScoreCheck,
       [](TestContext& t) { ASSERT_EQ(mkdir(t.dir.PathOf("KUBOLAN.LCK").c_str(), 0777), 0); },
       ErrorValue::kPathFileAccessError, 999},
      {"BestScores", Step::kBestScores,
       [](TestContext& t) {
         SignedIn(t);
         t.dir.Write("KUBOLAN.SCO", testing::ScoreFileText({std::string(31, 'N') + ", 5 "}));
       },
       ErrorValue::kIllegalFunctionCall, 999},
      {"SavedGame", Step::kResumeSavedGame,
       [](TestContext& t) {
         SignedIn(t);
         t.dir.Write("KUBOLAN.INX", "ANN,ANN@@500.SAV,911221\r\n");
         t.dir.Write("ANN@@500.SAV", testing::SaveFileText(" 5"));
         t.terminal.FailPresentShowing("LOADING PREVIOUSLY SAVED GAME");
       },
       ErrorValue::kDeviceIoError, 999},
      // The first roll of a turn, with no die left to roll.
      {"ContinueTurn", Step::kContinueTurn, [](TestContext&) {}, ErrorValue::kIllegalFunctionCall,
       20},
      {"CommandPrompt", Step::kCommandPrompt,
       [](TestContext& t) {
         t.ctx.game.rolls_used = 1;
         t.terminal.Type("5");
       },
       ErrorValue::kIllegalFunctionCall, 20},
      {"ChooseDice", Step::kChooseDice,
       [](TestContext& t) {
         t.ctx.turn.change_count = 1;
         t.terminal.Type("3");
       },
       ErrorValue::kIllegalFunctionCall, 20},
      // The refusal of a key that names no category.
      {"ChooseCategory", Step::kChooseCategory,
       [](TestContext& t) {
         t.terminal.Type("Z");
         t.terminal.FailPresentShowing("INVALID RESPONSE");
       },
       ErrorValue::kDeviceIoError, 20},
      {"ApplyScore", Step::kApplyScore,
       [](TestContext& t) {
         for (Category category :
              {Category::kThreeOfAKind, Category::kFourOfAKind, Category::kFullHouse,
               Category::kSmallStraight, Category::kLargeStraight}) {
           t.ctx.game.score_sheet.Box(category, GameColumn::kGame1) = 9999;
         }
         t.ctx.turn.turn_score = TurnScore{Category::kChance, GameColumn::kGame1, 16};
       },
       ErrorValue::kOverflow, 20},
      {"QuitDialog", Step::kQuitDialog,
       [](TestContext& t) {
         SignedIn(t);
         t.terminal.Type("yy");
         t.terminal.FailPresentShowing("GAME SAVE IN PROGRESS");
       },
       ErrorValue::kDeviceIoError, 999},
      {"Exit", Step::kExit, [](TestContext& t) { t.terminal.FailPresentShowing(""); },
       ErrorValue::kDeviceIoError, 5001},
  };
  return cases;
}

class StepSectionTest : public ::testing::TestWithParam<Case> {};

TEST_P(StepSectionTest, AFailureInTheStepCarriesItsSection) {
  const Case& c = GetParam();
  TestContext t;
  ResetSheet(t.ctx.game);
  c.prepare(t);
  try {
    RunStep(c.step, t.ctx, {"KUBOLAN.CFG"});
    ADD_FAILURE() << "no failure";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), c.value) << error.detail();
    EXPECT_EQ(error.location(), c.location);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, StepSectionTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// The steps whose own body can fail only for exhausted memory (everything else they
// do records a section of its own, or cannot fail), and the two that cannot fail at
// all: the section the error screen would show for them.
TEST(StepSectionsTest, StepsThatFailOnlyInsideOtherSections) {
  const struct {
    Step step;
    int32_t location;
  } steps[] = {
      {Step::kNewSheet, 0},           {Step::kFullRedraw, 999},          {Step::kResumeTurn, 999},
      {Step::kShowInstructions, 999}, {Step::kAfterGame, 999},           {Step::kPlayAgain, 999},
      {Step::kCheckGameOver, 20},     {Step::kTopPlayersFromPrompt, 20},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(SectionOf(s.step), s.location) << static_cast<int>(s.step);
  }
}

}  // namespace
}  // namespace kubo
