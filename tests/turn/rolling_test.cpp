// Choosing the dice to roll again and rolling them.
#include "turn/rolling.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"
#include "support/turn_fixture.h"

namespace kubo {
namespace {

// Follows a roll from the number of dice, through the digits naming them, to the new faces on the
// board. Each test starts at the command prompt, where the first key is the count and the keys
// after it name dice. Once enough digits are in, a pause of one second passes and the dice take
// the queued faces; a wrong digit refuses the whole choice and goes back to the command prompt.
class DiceChoiceTest : public testing::TurnFixture {};

TEST_F(DiceChoiceTest, DieNamedTwiceIsRolledTwiceAndOneRollCounted) {
  FirstRoll({1, 1, 1, 1, 1});
  random_.QueueFaces({4, 6});
  // The first "2" is the count and the other two both name die 2. It takes the 4 and then the 6,
  // so only the 6 remains, while rolls_used rises by one.
  terminal_.Type("222");
  const testing::TurnRun run = Run(Step::kCommandPrompt);
  EXPECT_TRUE(run.keys_ran_out);
  EXPECT_EQ(run.steps,
            (std::vector<Step>{Step::kCommandPrompt, Step::kChooseDice, Step::kResumeTurn,
                               Step::kContinueTurn, Step::kCommandPrompt}));
  EXPECT_EQ(flow_.game.dice_set, (std::array<int16_t, 5>{1, 6, 1, 1, 1}));
  EXPECT_EQ(flow_.game.rolls_used, 2);
  EXPECT_EQ(RollsLeft(), " 1");
  EXPECT_EQ(random_.values_left(), 0u);
  EXPECT_EQ(clock_.NowMs(), 1000);  // the one-second pause before the roll

  // The panel during that pause: the prompt with its echo, the digits side by side.
  const auto& frames = terminal_.frames();
  ASSERT_GE(frames.size(), 4u);
  // The last frame shows the board after the roll, so the one before it is the pause.
  const Screen& paused = frames[frames.size() - 2].screen;
  EXPECT_EQ(frames[frames.size() - 2].at_ms, 0);
  EXPECT_EQ(PanelOf(paused),
            (std::vector<std::string>{PanelRow("Change How Many Dice?:  2"), PanelRow(""),
                                      PanelRow("Change Which Dice?   : 22")}));
  EXPECT_EQ(testing::RowForegrounds(paused, 15).substr(34, 25), std::string(25, 'E'));
  // Only die 2 changed on the board.
  EXPECT_EQ(DiceMismatches({1, 6, 1, 1, 1}), std::vector<std::string>{});
}

TEST_F(DiceChoiceTest, DiceAreRolledInTheOrderTyped) {
  FirstRoll({1, 1, 1, 1, 1});
  random_.QueueFaces({2, 3, 4, 5});
  // Four dice: 5, 3, 1 and 2. Die 4 is not named and keeps its 1.
  terminal_.Type("45312");
  Run(Step::kCommandPrompt);
  // Die 5 took the first value, die 3 the second, die 1 the third and die 2 the last.
  EXPECT_EQ(flow_.game.dice_set, (std::array<int16_t, 5>{4, 5, 3, 1, 2}));
  EXPECT_EQ(random_.values_left(), 0u);
}

TEST_F(DiceChoiceTest, WrongDigitAfterTheFirstIsRefusedWithNoDieRolled) {
  FirstRoll({1, 2, 3, 4, 5});
  // Three dice are asked for. Die 1 is accepted, then "6" is refused at once without waiting for a
  // third digit, and die 1 must stay as it was because rolling begins only when the choice is
  // complete.
  terminal_.Type("316");
  const testing::TurnRun run = Run(Step::kCommandPrompt);
  EXPECT_TRUE(run.keys_ran_out);
  // The way back leads to the count, not to the first digit, so the number of dice has to be given
  // again.
  EXPECT_EQ(run.steps,
            (std::vector<Step>{Step::kCommandPrompt, Step::kChooseDice, Step::kCommandPrompt}));
  EXPECT_EQ(flow_.game.dice_set, (std::array<int16_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(flow_.game.rolls_used, 1);
  EXPECT_EQ(RollsLeft(), " 2");
  EXPECT_EQ(clock_.NowMs(), 3000);
  const auto& frames = terminal_.frames();
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(
      PanelOf(frames[frames.size() - 2].screen),
      (std::vector<std::string>{PanelRow(""), PanelRow("   INVALID RESPONSE!! "), PanelRow("")}));
  EXPECT_EQ(Panel(), (std::vector<std::string>{PanelRow("Change How Many Dice?:"), PanelRow(""),
                                               PanelRow("")}));
}

TEST_F(DiceChoiceTest, EveryKeyButADieDigitIsRefused) {
  FirstRoll({1, 2, 3, 4, 5});
  // Enter is refused here like the rest, although at the command prompt it merely asks again. Keys
  // that the command prompt ignores, such as the space, are refused as well.
  for (const Key& key : {kEnterKey, Key('0'), Key('6'), Key(' '), Key('A'), ExtendedKey(72)}) {
    SCOPED_TRACE(::testing::Message() << "key code " << key.code());
    const int64_t start = clock_.NowMs();
    // Counts one die, so the key under test is the first digit asked for.
    terminal_.Press(Key('1'));
    terminal_.Press(key);
    const testing::TurnRun run = Run(Step::kCommandPrompt);
    EXPECT_EQ(run.steps,
              (std::vector<Step>{Step::kCommandPrompt, Step::kChooseDice, Step::kCommandPrompt}));
    EXPECT_EQ(clock_.NowMs(), start + 3000);
    EXPECT_EQ(flow_.game.rolls_used, 1);
  }
}

TEST_F(DiceChoiceTest, KeyDuringTheOneSecondPauseIsReadByTheNextPrompt) {
  FirstRoll({1, 1, 1, 1, 1});
  random_.QueueFaces({6});
  terminal_.Type("13");
  // The key ends the pause at 400 instead of 1000 but does not cancel the roll: die 3 still takes
  // the 6, and "p" then leads the next prompt to the category.
  terminal_.Press(Key('p'), 400);
  const testing::TurnRun run = Run(Step::kCommandPrompt);
  EXPECT_EQ(clock_.NowMs(), 400);
  EXPECT_EQ(flow_.game.dice_set, (std::array<int16_t, 5>{1, 1, 6, 1, 1}));
  EXPECT_EQ(run.steps,
            (std::vector<Step>{Step::kCommandPrompt, Step::kChooseDice, Step::kResumeTurn,
                               Step::kContinueTurn, Step::kCommandPrompt, Step::kChooseCategory}));
}

}  // namespace
}  // namespace kubo
