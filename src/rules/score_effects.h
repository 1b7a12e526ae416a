// What a score does to the game state: the QUINZOR count, the box, the extra
// QUINZORs and every total of the three games. No screen code here.
#ifndef KUBO_RULES_SCORE_EFFECTS_H_
#define KUBO_RULES_SCORE_EFFECTS_H_

#include <cstdint>

#include "rules/game_state.h"

namespace kubo {

// The upper bonus and the threshold of the upper sum that earns it.
inline constexpr int kUpperBonusPoints = 35;
inline constexpr int kUpperBonusThreshold = 63;
// Each five of a kind scored after all three QUINZOR boxes are filled.
inline constexpr int kExtraQuinzorPoints = 100;
// The highest grand total a game can reach. The three QUINZOR boxes filled first with
// 50 each, every later turn is worth most as a five of a kind: 100 extra points beside
// the box's own score, which five sixes make the highest (30 in 3 and 4 of a kind and
// chance, 5 times the face above, 0 in a full house or a straight). The one exception
// is the large straight of game 3, worth 3 times 40 = 120. So each game has 105 + 35
// above and 30 + 30 + 50 + 30 below (280), game 3 another 40: 280 + 2 x 280 + 3 x 320 =
// 1800 points, and 35 of the 36 later turns add 100 each: 5300.
inline constexpr int kHighestGrandTotal = 5300;

// Enters `score` into the open box at `row` of game `game` (1 to 3) of `state`,
// counts a filled QUINZOR box, runs CheckExtraQuinzor and UpdateTotals.
void EnterScore(GameState& state, int row, int game, int16_t score);

// Counts an extra QUINZOR when all three QUINZOR boxes were filled before this turn
// and the dice show one face; moves quinzor_state from 3 to 4.
void CheckExtraQuinzor(GameState& game);

// Recomputes rows 14 to 18 of all three games, total_points and grand_total.
void UpdateTotals(GameState& game);

}  // namespace kubo

#endif  // KUBO_RULES_SCORE_EFFECTS_H_
