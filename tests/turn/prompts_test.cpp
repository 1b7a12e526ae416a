// The command prompt and the rolls it leads to, driven by scripted keys and dice.
#include "turn/prompts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/screen_text.h"
#include "support/turn_fixture.h"

namespace kubo {
namespace {

using testing::ScreenSpan;

// Drives the command prompt with typed keys and queued dice faces, then checks the steps taken,
// the game state, the screen and the virtual clock. Most tests begin with FirstRoll and then run
// the turn's steps from kCommandPrompt until the keys run out or a step is reached that the run
// leaves to its caller. The game state lives in the fixture's flow_, so a second run goes on from
// where the first stopped. Time passes on the clock only through pauses and key delays, which
// makes it the measure of whether a key was refused.
class CommandPromptTest : public testing::TurnFixture {
 protected:
  // The panel while the prompt waits, with the echo of the last ignored key, if any.
  std::vector<std::string> PromptPanel(const std::string& echo = " ") {
    return {PanelRow("Change How Many Dice?:  " + echo), PanelRow(""), PanelRow("")};
  }
};

TEST_F(CommandPromptTest, FirstRollDrawsTheDiceAndThePrompt) {
  FirstRoll({1, 2, 3, 4, 5});
  EXPECT_EQ(flow_.game.dice_set, (std::array<int16_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(flow_.game.rolls_used, 1);
  EXPECT_EQ(DiceMismatches({1, 2, 3, 4, 5}), std::vector<std::string>{});
  EXPECT_EQ(RollsLeft(), " 2");
  EXPECT_EQ(Panel(), PromptPanel());
  // substr counts from 0, so 34 is column 35, where the panel starts. The prompt with its two
  // blanks is 24 long, which puts the echo and the cursor in column 59.
  EXPECT_EQ(testing::RowForegrounds(screen(), 13).substr(34, 24), std::string(24, 'E'));
  EXPECT_EQ(screen().cursor_row(), 13);
  EXPECT_EQ(screen().cursor_column(), 59);
}

TEST_F(CommandPromptTest, RollsLeftWhileAndAfterEachRoll) {
  // Each value the dice take notes the rolls left shown at that moment.
  struct Noting : RandomSource {
    Noting(const Screen& s, testing::ScriptedRandom& r) : screen(s), inner(r) {}
    double Next() override {
      // Noted before the value is handed on, so this is what the player sees while the die is
      // still being rolled.
      seen.push_back(ScreenSpan(screen, 9, 65, 2));
      return inner.Next();
    }
    const Screen& screen;
    testing::ScriptedRandom& inner;
    std::vector<std::string> seen;
  } noting(screen(), random_);
  // The same console and terminal as the fixture's, but with the noting source in place of
  // random_. The flow is built on these services, so the fixture's own flow_ stays out of this
  // test.
  Services services{console_, noting, dates_, files_};
  FlowState flow(services);
  ResetSheet(flow.game);

  // Five 1s for the first roll, which needs no key. The key "5" rolls all dice again and takes the
  // five 2s; "2" with "3" and "5" then gives dice 3 and 5 the two 3s, leaving 2 2 3 2 3.
  random_.QueueFaces({1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3});
  terminal_.Type("52");
  terminal_.Type("35");
  const testing::TurnRun run = testing::RunTurnSteps(services, flow, Step::kResumeTurn);
  EXPECT_EQ(run.next, Step::kChooseCategory);
  // The first roll already shows 2 while it runs. A later roll lowers the number only after its
  // dice are done: the second still shows 2 and the third still shows 1.
  EXPECT_EQ(noting.seen, (std::vector<std::string>{" 2", " 2", " 2", " 2", " 2", " 2", " 2", " 2",
                                                   " 2", " 2", " 1", " 1"}));
  EXPECT_TRUE(run.keys_ran_out);
  EXPECT_EQ(RollsLeft(), " 0");
  EXPECT_EQ(flow.game.dice_set, (std::array<int16_t, 5>{2, 2, 3, 2, 3}));
  // After the third roll the category choice follows directly.
  ASSERT_GE(run.steps.size(), 3u);
  EXPECT_EQ(std::vector<Step>(run.steps.end() - 3, run.steps.end()),
            (std::vector<Step>{Step::kContinueTurn, Step::kCommandPrompt, Step::kChooseCategory}));
  EXPECT_EQ(ScreenSpan(screen(), 13, 35, 27), "Choose Category (1-9,A-D): ");
}

TEST_F(CommandPromptTest, ThirdRollLeadsToTheCategoryPrompt) {
  FirstRoll({1, 2, 3, 4, 5});
  // One set of five for each of the two "5" keys: the 6s are replaced by the 5s.
  random_.QueueFaces({6, 6, 6, 6, 6, 5, 5, 5, 5, 5});
  terminal_.Type("55");
  const testing::TurnRun run = Run(Step::kCommandPrompt);
  EXPECT_TRUE(run.keys_ran_out);
  EXPECT_EQ(run.next, Step::kChooseCategory);
  EXPECT_EQ(Panel(), (std::vector<std::string>{PanelRow("Choose Category (1-9,A-D):"), PanelRow(""),
                                               PanelRow("")}));
  EXPECT_EQ(RollsLeft(), " 0");  // shown until the score; rolls_used is back at 0
  EXPECT_EQ(flow_.game.rolls_used, 0);
  EXPECT_EQ(flow_.game.dice_set, (std::array<int16_t, 5>{5, 5, 5, 5, 5}));
  EXPECT_EQ(DiceMismatches({5, 5, 5, 5, 5}), std::vector<std::string>{});
}

TEST_F(CommandPromptTest, RerollOfAllFiveOnTheSecondRollLeavesOneRoll) {
  FirstRoll({1, 2, 3, 4, 5});
  random_.QueueFaces({6, 5, 4, 3, 2});
  // Five means all the dice, so no question about which ones follows and a single key is enough.
  terminal_.Type("5");
  const testing::TurnRun run = Run(Step::kCommandPrompt);
  EXPECT_TRUE(run.keys_ran_out);
  EXPECT_EQ(run.next, Step::kCommandPrompt);
  EXPECT_EQ(RollsLeft(), " 1");
  EXPECT_EQ(flow_.game.rolls_used, 2);
  EXPECT_EQ(flow_.game.dice_set, (std::array<int16_t, 5>{6, 5, 4, 3, 2}));
  EXPECT_EQ(Panel(), PromptPanel());
}

TEST_F(CommandPromptTest, CommandKeysLeadOnUpperOrLowerCase) {
  // The redisplay flag is true for the choices that come back to the same roll (top scores,
  // instructions, redraw) and false for quitting and for going on to the category.
  const struct {
    const char* key;
    Step next;
    bool redisplay;
  } cases[] = {
      {"t", Step::kTopPlayersFromPrompt, true}, {"T", Step::kTopPlayersFromPrompt, true},
      {".", Step::kTopPlayersFromPrompt, true}, {"i", Step::kShowInstructions, true},
      {"*", Step::kShowInstructions, true},     {"q", Step::kQuitDialog, false},
      {"-", Step::kQuitDialog, false},          {"s", Step::kFullRedraw, true},
      {"/", Step::kFullRedraw, true},           {"p", Step::kChooseCategory, false},
      {"0", Step::kChooseCategory, false},      {"+", Step::kChooseCategory, false},
  };
  FirstRoll({3, 3, 4, 4, 6});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    flow_.game.rolls_used = 1;
    terminal_.Type(c.key);
    // Called directly instead of through Run, so the chosen step is only returned and not carried
    // out. That lets every case use the same first roll.
    const CommandChoice choice = CommandPrompt(console_, random_, flow_.game);
    EXPECT_EQ(choice.next, c.next);
    EXPECT_EQ(choice.redisplay_only, c.redisplay);
    EXPECT_EQ(flow_.game.rolls_used, 1);
    // The echo is the upper-case form even for a lower-case key; toupper leaves the signs and the
    // digit as they are.
    EXPECT_EQ(ScreenSpan(screen(), 13, 59, 1),
              std::string(1, static_cast<char>(toupper(c.key[0]))));
  }
  EXPECT_EQ(clock_.NowMs(), 0);  // no refusal, no pause
}

TEST_F(CommandPromptTest, RedrawRepaintsTheTerminalAndKeepsDiceAndRolls) {
  FirstRoll({6, 1, 2, 3, 4});
  terminal_.Type("S");
  const testing::TurnRun run = Run(Step::kCommandPrompt);
  EXPECT_TRUE(run.keys_ran_out);
  // kResumeTurn leads straight back to the prompt here. A roll would pass through kContinueTurn,
  // as it does after dice have been chosen.
  EXPECT_EQ(run.steps, (std::vector<Step>{Step::kCommandPrompt, Step::kFullRedraw,
                                          Step::kResumeTurn, Step::kCommandPrompt}));
  EXPECT_EQ(terminal_.invalidations(), 1);
  EXPECT_EQ(random_.values_left(), 0u);
  EXPECT_EQ(flow_.game.dice_set, (std::array<int16_t, 5>{6, 1, 2, 3, 4}));
  EXPECT_EQ(RollsLeft(), " 2");
  EXPECT_EQ(DiceMismatches(flow_.game.dice_set), std::vector<std::string>{});
  EXPECT_EQ(Panel(), PromptPanel());
}

TEST_F(CommandPromptTest, TopScoresComeBackThroughTheRedrawWithoutARoll) {
  FirstRoll({6, 1, 2, 3, 4});
  terminal_.Type("T");
  // The run stops at this step without carrying it out, so the test starts the redraw itself
  // below. That only a redisplay is due has to survive from this run to the next, or the dice
  // would be rolled again.
  EXPECT_EQ(Run(Step::kCommandPrompt).next, Step::kTopPlayersFromPrompt);
  // The flow shows the offer, then redraws the board.
  const testing::TurnRun run = Run(Step::kFullRedraw);
  EXPECT_TRUE(run.keys_ran_out);
  EXPECT_EQ(run.next, Step::kCommandPrompt);
  EXPECT_EQ(flow_.game.rolls_used, 1);
  EXPECT_EQ(RollsLeft(), " 2");
  EXPECT_EQ(DiceMismatches({6, 1, 2, 3, 4}), std::vector<std::string>{});
}

TEST_F(CommandPromptTest, EnterWritesThePromptAgain) {
  FirstRoll({1, 1, 1, 1, 1});
  terminal_.Type("[");
  Run(Step::kCommandPrompt);
  EXPECT_EQ(Panel(), PromptPanel("["));  // an ignored key's echo stays
  // The first key puts the echo back, so that Enter has something to wipe.
  terminal_.Type("[\r");
  Run(Step::kCommandPrompt);
  EXPECT_EQ(Panel(), PromptPanel());
  EXPECT_EQ(clock_.NowMs(), 0);
}

TEST_F(CommandPromptTest, KeysOutsideTheCommandRangeAreIgnoredSilently) {
  FirstRoll({1, 1, 1, 1, 1});
  // In ASCII ")" comes just before "*" and "[" just after "Z". The two mark the edges of the range
  // in which a key that is no command is refused.
  for (const Key& key : {Key(' '), kEscapeKey, kBackspaceKey, ExtendedKey(72), ExtendedKey(59),
                         Key(')'), Key('['), Key('~'), Key('\t')}) {
    terminal_.Press(key);
  }
  const testing::TurnRun run = Run(Step::kCommandPrompt);
  // A single step for all nine keys: an ignored key is read past inside the prompt and does not
  // start it anew.
  EXPECT_EQ(run.steps, (std::vector<Step>{Step::kCommandPrompt}));
  EXPECT_EQ(clock_.NowMs(), 0);
  EXPECT_EQ(Panel(), PromptPanel("~"));  // "~" was the last key with an echo
  EXPECT_EQ(flow_.game.rolls_used, 1);
}

TEST_F(CommandPromptTest, UnlistedKeysAreRefusedForThreeSeconds) {
  FirstRoll({1, 1, 1, 1, 1});
  // All of these lie between "*" and "Z", with "x" counted as its capital, and none names a
  // command or a number of dice from 1 to 5.
  const char* refused[] = {"6", "7", "8", "9", ",", ":", ";", "<",
                           "=", ">", "?", "@", "A", "B", "Z", "x"};
  for (const char* key : refused) {
    SCOPED_TRACE(key);
    terminal_.ClearFrames();
    // The clock runs on from key to key, so each pause is measured from its own start.
    const int64_t start = clock_.NowMs();
    terminal_.Type(key);
    const testing::TurnRun run = Run(Step::kCommandPrompt);
    EXPECT_TRUE(run.keys_ran_out);
    EXPECT_EQ(clock_.NowMs(), start + 3000);
    // What stood on the screen during the pause: the refusal alone in the panel.
    ASSERT_GE(terminal_.frames().size(), 2u);
    // With the frames cleared above, frame 0 is the waiting prompt and frame 1 the refusal.
    const Screen& during = terminal_.frames()[1].screen;
    EXPECT_EQ(terminal_.frames()[1].at_ms, start);
    EXPECT_EQ(
        PanelOf(during),
        (std::vector<std::string>{PanelRow(""), PanelRow("   INVALID RESPONSE!! "), PanelRow("")}));
    // The 20 columns from 37 on are the message with one blank on either side; the other leading
    // blanks are not part of the coloured strip.
    EXPECT_EQ(testing::RowForegrounds(during, 14).substr(36, 20), std::string(20, 'N'));
    EXPECT_EQ(testing::RowBackgrounds(during, 14).substr(36, 20), std::string(20, '0'));
    // Then a fresh prompt, with the same dice and rolls.
    EXPECT_EQ(Panel(), PromptPanel());
    EXPECT_EQ(flow_.game.rolls_used, 1);
  }
  EXPECT_EQ(random_.values_left(), 0u);
}

TEST_F(CommandPromptTest, KeyDuringARefusalEndsItAndIsReadNext) {
  FirstRoll({1, 1, 1, 1, 1});
  terminal_.Type("7");
  // Pressed 1200 ms into the pause. The clock stops at 1200 instead of 3000, and the same key then
  // answers the prompt, so it must not be used up by ending the pause.
  terminal_.Press(Key('p'), 1200);
  const testing::TurnRun run = Run(Step::kCommandPrompt);
  EXPECT_EQ(run.steps, (std::vector<Step>{Step::kCommandPrompt, Step::kChooseCategory}));
  EXPECT_EQ(clock_.NowMs(), 1200);
}

TEST_F(CommandPromptTest, ARefusalKeepsFifteenOfTheTwentyKeysWaiting) {
  FirstRoll({1, 1, 1, 1, 1});
  // Sent at once behind the refused key: fourteen keys the prompt ignores, "p" as the
  // fifteenth, then five "q" that the category prompt would refuse.
  terminal_.Paste("7" + std::string(14, '[') + "p" + std::string(5, 'q'));
  const testing::TurnRun run = Run(Step::kCommandPrompt);
  EXPECT_TRUE(run.keys_ran_out);
  EXPECT_EQ(run.steps, (std::vector<Step>{Step::kCommandPrompt, Step::kChooseCategory}));
  // One refusal, not shortened by the keys that waited; none after it.
  EXPECT_EQ(clock_.NowMs(), 3000);
  // The five keys over the limit have been taken from the terminal and dropped, not left there for
  // a later prompt.
  EXPECT_EQ(terminal_.keys_left(), 0u);
}

TEST_F(CommandPromptTest, AfterTheThirdRollThePromptGoesStraightOn) {
  // Set by hand, with no key typed: the prompt has to return without waiting for one.
  flow_.game.rolls_used = 3;
  EXPECT_EQ(CommandPrompt(console_, random_, flow_.game).next, Step::kChooseCategory);
  EXPECT_EQ(terminal_.keys_left(), 0u);
}

}  // namespace
}  // namespace kubo
