// What a score does to the game state: the QUINZOR count, the box, the extra
// QUINZORs and every total of the three games. No screen code here.
#ifndef KUBO_RULES_SCORE_EFFECTS_H_
#define KUBO_RULES_SCORE_EFFECTS_H_

#include "rules/game_state.h"

namespace kubo {

// The upper bonus and the threshold of the upper sum that earns it.
inline constexpr int kUpperBonusPoints = 35;
inline constexpr int kUpperBonusThreshold = 63;
// Each five of a kind scored after all three QUINZOR boxes are filled.
inline constexpr int kExtraQuinzorPoints = 100;

// Enters TurnScore into the open box at CategoryRow of ChosenGame, counts a filled
// QUINZOR box, runs CheckExtraQuinzor and UpdateTotals.
void EnterScore(GameState& game);

// Counts an extra QUINZOR when all three QUINZOR boxes were filled before this turn
// and the dice show one face; moves QuinzorState from 3 to 4.
void CheckExtraQuinzor(GameState& game);

// Recomputes rows 14 to 18 of all three games, TotalPoints and GrandTotal.
void UpdateTotals(GameState& game);

}  // namespace kubo

#endif  // KUBO_RULES_SCORE_EFFECTS_H_
