// The play-again question after a game.
#include "flow/between_games.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"
#include "support/test_context.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

using testing::RowBackgrounds;
using testing::RowForegrounds;
using testing::RowText;
using testing::TestContext;

const std::string kQuestionRow =
    std::string(22, ' ') + "Do You Want to Play Another Game?" + " <Y/n>" + std::string(19, ' ');

TEST(PlayAgain, ClearsInTheBackgroundLastSetAndAsksAtColumn62) {
  TestContext h;
  // "THE GAME IS OVER !!" in blue on light grey was the last text written.
  h.console.PrintAt("THE GAME IS OVER !!", kBlueOnLightGrey, 14, 38);
  h.terminal.KeepHistory();
  h.terminal.Type("n");
  EXPECT_EQ(PlayAgain(h.console, h.flow.game, h.flow.run.replay_pending), Step::kExit);
  const Screen& asked = h.terminal.history().back();
  EXPECT_EQ(RowText(asked, 11), kQuestionRow);
  EXPECT_EQ(RowBackgrounds(asked, 1), std::string(80, '7'));
  // Only the question, the hint and the blank behind it are on black; the cell
  // between question and hint keeps the cleared light grey.
  EXPECT_EQ(RowBackgrounds(asked, 11), std::string(22, '7') + std::string(33, '0') + "7" +
                                           std::string(6, '0') + std::string(18, '7'));
  EXPECT_EQ(RowForegrounds(asked, 11).substr(22, 40), std::string(33, 'N') + "1777777");
  // The "n" is echoed at column 63, upper-cased.
  EXPECT_EQ(RowText(h.screen(), 11).substr(62, 1), "N");
}

TEST(PlayAgain, AnswersAndTheStateOfAnotherGame) {
  struct Case {
    std::string keys;
    Step next;
  };
  const Case cases[] = {{"y", Step::kNewSheet},
                        {"\r", Step::kNewSheet},
                        {"N", Step::kExit},
                        {"q7 n", Step::kExit},
                        {"xY", Step::kNewSheet}};
  for (const Case& c : cases) {
    TestContext h;
    h.flow.game.extra_quinzors = 1;
    h.flow.game.quinzor_state = 4;
    h.flow.game.dice_set = {1, 2, 3, 4, 5};
    h.terminal.Type(c.keys);
    EXPECT_EQ(PlayAgain(h.console, h.flow.game, h.flow.run.replay_pending), c.next) << c.keys;
    EXPECT_EQ(h.terminal.keys_left(), 0u) << c.keys;
    const bool again = c.next == Step::kNewSheet;
    EXPECT_EQ(h.flow.run.replay_pending, again);
    EXPECT_EQ(h.flow.game.extra_quinzors, again ? 0 : 1);
    EXPECT_EQ(h.flow.game.quinzor_state, again ? 0 : 4);
    // The dice stay for the next game's first board.
    EXPECT_EQ(h.flow.game.dice_set[4], 5);
  }
}

}  // namespace
}  // namespace kubo
