// Entering a score and recomputing the totals.
#include "rules/score_effects.h"

#include <array>

#include "core/number_text.h"
#include "rules/category_scoring.h"
#include "rules/sheet.h"

namespace kubo {
namespace {

// quinzor_state while the score that fills the third box is applied, and after it.
constexpr int kThirdQuinzorBox = 3;
constexpr int kAllQuinzorBoxesFilled = 4;

int SumOfRows(const ScoreSheet& sheet, int first, int last, int game) {
  int sum = 0;
  for (int row = first; row <= last; ++row) sum += CellValue(sheet, row, game);
  return sum;
}

// One totals row of games 1, 2 and 3 as summed, before a cell holds it.
using TotalsRow = std::array<int, kGames>;

// Computes a totals row game by game; a negative total fails as it enters the sheet.
template <typename Value>
TotalsRow ComputeRow(Value value_of_game) {
  TotalsRow totals{};
  for (int g = 1; g <= kGames; ++g) totals[g - 1] = RequireSheetValue(value_of_game(g));
  return totals;
}

// The total of game `g` as its cell holds it: one too large for 16 bits fails with 6.
int16_t Held(const TotalsRow& totals, int g) { return ToInteger16(totals[g - 1]); }

}  // namespace

void EnterScore(GameState& state, int row, int game, int16_t score) {
  if (row == sheet_row::kQuinzor) ++state.quinzor_state;
  state.score_sheet.Cell(row, game) = static_cast<int16_t>(RequireSheetValue(score));
  CheckExtraQuinzor(state);
  UpdateTotals(state);
}

void CheckExtraQuinzor(GameState& game) {
  CountFaces(game);
  if (game.quinzor_state > kThirdQuinzorBox) {
    for (int face = 1; face <= 6; ++face) {
      if (FaceCount(game, face) == kDice) {
        game.extra_quinzors = ToInteger16(game.extra_quinzors + 1.0);
        break;
      }
    }
  }
  if (game.quinzor_state == kThirdQuinzorBox) game.quinzor_state = kAllQuinzorBoxesFilled;
}

void UpdateTotals(GameState& game) {
  ScoreSheet& sheet = game.score_sheet;
  // Each row is finished for all three games before the next one, and a row reads
  // the rows above it as their cells hold them, so that the first total that cannot
  // be held is the one that fails.
  const TotalsRow upper_sum = ComputeRow([&](int g) { return SumOfRows(sheet, 1, 6, g); });
  const TotalsRow upper_bonus = ComputeRow(
      [&](int g) { return Held(upper_sum, g) >= kUpperBonusThreshold ? kUpperBonusPoints : 0; });
  const TotalsRow upper_total =
      ComputeRow([&](int g) { return Held(upper_sum, g) + Held(upper_bonus, g); });
  const TotalsRow lower_total = ComputeRow([&](int g) { return SumOfRows(sheet, 7, 13, g); });
  const TotalsRow combined_total =
      ComputeRow([&](int g) { return Held(upper_total, g) + Held(lower_total, g); });
  game.total_points = ToInteger16(Held(combined_total, 1) + 2.0 * Held(combined_total, 2) +
                                  3.0 * Held(combined_total, 3));
  for (int g = 1; g <= kGames; ++g) {
    sheet.Cell(sheet_row::kUpperSum, g) = Held(upper_sum, g);
    sheet.Cell(sheet_row::kUpperBonus, g) = Held(upper_bonus, g);
    sheet.Cell(sheet_row::kUpperTotal, g) = Held(upper_total, g);
    sheet.Cell(sheet_row::kLowerTotal, g) = Held(lower_total, g);
    sheet.Cell(sheet_row::kCombinedTotal, g) = Held(combined_total, g);
  }
  game.grand_total =
      game.quinzor_state >= kThirdQuinzorBox
          ? ToInteger16(game.total_points + double{kExtraQuinzorPoints} * game.extra_quinzors)
          : game.total_points;
}

}  // namespace kubo
