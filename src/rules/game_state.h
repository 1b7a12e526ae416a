// The one record of the game in play: the five dice and the rolls made in this turn,
// the 39 category boxes of the three parallel games, and the two QUINZOR counters.
// A save keeps the boxes and the counters. Nothing that follows from them is kept:
// the totals and the final score are computed from them (rules/totals.h), and the
// game is over when no box is open. Plain, copyable numbers; how a box looks on the
// board or in a save file is theirs, not the model's.
#ifndef KUBO_RULES_GAME_STATE_H_
#define KUBO_RULES_GAME_STATE_H_

#include <array>
#include <cstdint>
#include <optional>

#include "rules/category.h"
#include "rules/game_column.h"

namespace kubo {

inline constexpr int kDice = 5;
inline constexpr int kRollsPerTurn = 3;

// quinzor_state from the score that fills the third QUINZOR box on, and once all
// three were filled before the turn being scored.
inline constexpr int16_t kThirdQuinzorBox = 3;
inline constexpr int16_t kAllQuinzorBoxesFilled = 4;

// The five dice: die k at index k-1, 0 until rolled.
using DiceSet = std::array<int16_t, kDice>;

// The category boxes of the three games: each open (no value) or holding the score
// entered in it, a 0 too.
class ScoreSheet {
 public:
  const std::optional<int16_t>& Box(Category category, GameColumn game) const {
    return boxes_[IndexOf(category)][IndexOf(game)];
  }
  std::optional<int16_t>& Box(Category category, GameColumn game) {
    return boxes_[IndexOf(category)][IndexOf(game)];
  }

  friend bool operator==(const ScoreSheet&, const ScoreSheet&) = default;

 private:
  std::array<std::array<std::optional<int16_t>, kGames>, kCategoryRows> boxes_{};
};

struct GameState {
  ScoreSheet score_sheet;
  DiceSet dice_set{};  // die k at index k-1; 0 until rolled
  int16_t rolls_used = 0;

  // The QUINZOR boxes filled (0 to kThirdQuinzorBox, then kAllQuinzorBoxesFilled),
  // and the five of a kinds scored after that.
  int16_t quinzor_state = 0;
  int16_t extra_quinzors = 0;

  friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace kubo

#endif  // KUBO_RULES_GAME_STATE_H_
