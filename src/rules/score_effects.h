// What naming a box does with the turn's dice, and what entering their score does to
// the game: the box, the QUINZOR count and the extra QUINZORs. No screen code here.
#ifndef KUBO_RULES_SCORE_EFFECTS_H_
#define KUBO_RULES_SCORE_EFFECTS_H_

#include <cstdint>
#include <variant>

#include "rules/category.h"
#include "rules/game_column.h"
#include "rules/game_state.h"

namespace kubo {

// The score of a turn: the box the player named, and what the dice give in it.
struct TurnScore {
  Category category;
  GameColumn game;
  int16_t score;

  friend bool operator==(const TurnScore&, const TurnScore&) = default;
};

// Why a box the player named is refused.
enum class BoxRefusal {
  kAlreadyUsed,  // it holds a score already, a 0 too
};

// What naming a box comes to: the turn's score when the box is open, a refusal when
// it is not.
using BoxChoice = std::variant<TurnScore, BoxRefusal>;

// Names the box of `category` in `game` for the dice of `state`; changes nothing.
BoxChoice ChooseBox(const GameState& state, Category category, GameColumn game);

// Enters a turn's score into its open box: a filled QUINZOR box counts toward the
// three, and once all three were filled before this turn, dice that show one face
// count as an extra QUINZOR, in whatever box. Then the totals are computed once, so
// that one that no number of the board can hold fails as the score enters (rules/
// totals.h).
void EnterScore(GameState& state, const TurnScore& score);

}  // namespace kubo

#endif  // KUBO_RULES_SCORE_EFFECTS_H_
