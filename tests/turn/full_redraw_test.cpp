// The full redraw step: the board from the game state and the run's best scores.
#include "turn/full_redraw.h"

#include <gtest/gtest.h>

#include "support/turn_fixture.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

// Runs the redraw step alone on a prepared game state and compares parts of the screen: best
// scores, dice, rolls left and the message panel.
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
  // The whole screen as the board draws that game with the run's best scores: the
  // stale text gone, the dice and the rolls left of the game.
  EXPECT_EQ(testing::DrawingMismatches(screen(),
                                       [&](Console& board) {
                                         DrawFullBoard(board, flow_.game, flow_.totals_on_board,
                                                       " 412", " 275");
                                       }),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace kubo
