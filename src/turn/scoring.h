// Scoring the dice of a turn: the choice of category and game, which ends the rolling,
// and the score entered into the chosen box.
#ifndef KUBO_TURN_SCORING_H_
#define KUBO_TURN_SCORING_H_

#include "board/score_sheet_view.h"
#include "rules/game_state.h"
#include "rules/score_effects.h"
#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// What the category choice chose: the open box named and the score the dice give it,
// for the step it leads to, the score's entry.
struct CategoryChoice {
  Step next;
  TurnScore score;
};

// Asks for a category key and a game until an open box is named and hands its score on
// to the score's entry, with no way back to rolling (the count of rolls starts again at
// 0); refuses a key that is no category and a box already used, asks for the category
// again after Enter at either prompt and ignores a wrong game key.
CategoryChoice ChooseCategory(Console& console, GameState& game);

// Enters `score` into its box, draws the scored row with the totals (shown from now on,
// `totals_on_board`), points and rolls left, and blanks the five dice; then the end of
// the game is checked.
Step ApplyScore(Console& console, GameState& game, TotalsOnBoard& totals_on_board,
                const TurnScore& score);

}  // namespace kubo

#endif  // KUBO_TURN_SCORING_H_
