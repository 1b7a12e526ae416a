// The totals of the three games, the total points and the grand total, each computed
// from the boxes and the QUINZOR counters whenever it is asked for: no total is kept,
// so none can be out of date.
#ifndef KUBO_RULES_TOTALS_H_
#define KUBO_RULES_TOTALS_H_

#include <array>
#include <cstdint>

#include "rules/game_column.h"
#include "rules/game_state.h"

namespace kubo {

// The upper bonus and the upper sum that earns it.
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

// The totals of one game.
struct GameTotals {
  int16_t upper_sum = 0;       // the six upper boxes
  int16_t upper_bonus = 0;     // 35 for an upper sum of 63 or more, else 0
  int16_t upper_total = 0;     // the upper sum and the bonus
  int16_t lower_total = 0;     // the seven lower boxes
  int16_t combined_total = 0;  // the upper and the lower total

  friend bool operator==(const GameTotals&, const GameTotals&) = default;
};

struct Totals {
  std::array<GameTotals, kGames> games{};
  int16_t total_points = 0;  // the combined totals, weighed by their games
  int16_t grand_total = 0;   // the total points and, once all three QUINZOR boxes are
                             // filled, 100 for each extra QUINZOR

  const GameTotals& Of(GameColumn game) const { return games[IndexOf(game)]; }

  friend bool operator==(const Totals&, const Totals&) = default;
};

// Every total of `game`, an open box counting 0. Each total is finished for all
// three games before the next, and reads the ones before it as 16-bit numbers: the
// first that cannot be one fails with 6, a negative one with 5 (in the section of the
// screens, as a value refused by the sheet).
Totals TotalsOf(const GameState& game);

// The final score of a finished game: its grand total, as the high-score file keeps it.
double FinalScore(const GameState& game);

// 100 for each extra QUINZOR, as the board shows it beside "Bonus Pts ".
int ExtraQuinzorPoints(const GameState& game);

}  // namespace kubo

#endif  // KUBO_RULES_TOTALS_H_
