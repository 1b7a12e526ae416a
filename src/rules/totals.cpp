// The totals computed from the boxes.
#include "rules/totals.h"

#include <array>

#include "core/number_text.h"
#include "rules/category.h"
#include "rules/sheet.h"

namespace kubo {
namespace {

// The sum of the boxes of `game` from `first` to `last` in the sheet's order.
int SumOfBoxes(const ScoreSheet& sheet, GameColumn game, Category first, Category last) {
  int sum = 0;
  for (int i = IndexOf(first); i <= IndexOf(last); ++i) {
    sum += sheet.Box(kCategories[i], game).value_or(0);
  }
  return sum;
}

// One total of games 1, 2 and 3 as summed, before it is taken as a 16-bit number.
using TotalOfGames = std::array<int, kGames>;

// Computes a total game by game; a negative one fails as a sheet's value would.
template <typename Value>
TotalOfGames ComputeTotal(Value value_of_game) {
  TotalOfGames totals{};
  for (GameColumn g : kGameColumns) totals[IndexOf(g)] = RequireSheetValue(value_of_game(g));
  return totals;
}

// The total of game `g` as a 16-bit number: one too large fails with 6.
int16_t Held(const TotalOfGames& totals, GameColumn g) { return ToInteger16(totals[IndexOf(g)]); }

}  // namespace

Totals TotalsOf(const GameState& game) {
  const ScoreSheet& sheet = game.score_sheet;
  const TotalOfGames upper_sum = ComputeTotal(
      [&](GameColumn g) { return SumOfBoxes(sheet, g, Category::kAces, Category::kSixes); });
  const TotalOfGames upper_bonus = ComputeTotal([&](GameColumn g) {
    return Held(upper_sum, g) >= kUpperBonusThreshold ? kUpperBonusPoints : 0;
  });
  const TotalOfGames upper_total =
      ComputeTotal([&](GameColumn g) { return Held(upper_sum, g) + Held(upper_bonus, g); });
  const TotalOfGames lower_total = ComputeTotal([&](GameColumn g) {
    return SumOfBoxes(sheet, g, Category::kThreeOfAKind, Category::kChance);
  });
  const TotalOfGames combined_total =
      ComputeTotal([&](GameColumn g) { return Held(upper_total, g) + Held(lower_total, g); });

  Totals totals;
  double points = 0;
  for (GameColumn g : kGameColumns) {
    points += static_cast<double>(WeightOf(g)) * Held(combined_total, g);
  }
  totals.total_points = ToInteger16(points);
  for (GameColumn g : kGameColumns) {
    totals.games[IndexOf(g)] =
        GameTotals{Held(upper_sum, g), Held(upper_bonus, g), Held(upper_total, g),
                   Held(lower_total, g), Held(combined_total, g)};
  }
  totals.grand_total =
      game.quinzor_state >= kThirdQuinzorBox
          ? ToInteger16(totals.total_points + double{kExtraQuinzorPoints} * game.extra_quinzors)
          : totals.total_points;
  return totals;
}

double FinalScore(const GameState& game) { return TotalsOf(game).grand_total; }

int ExtraQuinzorPoints(const GameState& game) { return kExtraQuinzorPoints * game.extra_quinzors; }

}  // namespace kubo
