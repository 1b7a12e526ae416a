// The full redraw step: the board from the game state and the run's best scores.
#include "turn/full_redraw.h"

#include <gtest/gtest.h>

#include "support/turn_fixture.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

using testing::ScreenSpan;

class FullRedrawTest : public testing::TurnFixture {};

TEST_F(FullRedrawTest, DrawsTheBestScoresAndDiceThenResumesTheTurn) {
  flow_.run.top_score_text = " 412";
  flow_.run.personal_best_text = " 275";
  flow_.game.dice_set = {2, 2, 2, 2, 2};
  flow_.game.rolls_used = 2;
  console_.PrintAt("stale", kLightGreyOnBlack, 14, 40);
  EXPECT_EQ(FullRedraw(console_, flow_.game, flow_.totals_on_board, flow_.run.top_score_text,
                       flow_.run.personal_best_text),
            Step::kResumeTurn);
  EXPECT_EQ(ScreenSpan(screen(), 4, 64, 16), "█      412     █");
  EXPECT_EQ(ScreenSpan(screen(), 7, 64, 16), "█      275     █");
  EXPECT_EQ(ScreenSpan(screen(), 20, 33, 31), "█■    █■    █■    █■    █■    █");
  EXPECT_EQ(ScreenSpan(screen(), 14, 40, 5), "     ");
  EXPECT_EQ(RollsLeft(), " 1");
  EXPECT_EQ(Panel(), (std::vector<std::string>{PanelRow(""), PanelRow(""), PanelRow("")}));
}

}  // namespace
}  // namespace kubo
