// Entering a score and recomputing the totals.
#include "rules/score_effects.h"

#include "core/game_error.h"
#include "core/number_text.h"
#include "core/sections.h"
#include "rules/face_counts.h"
#include "rules/sheet.h"

namespace kubo {
namespace {

// QuinzorState while the score that fills the third box is applied, and after it.
constexpr int kThirdQuinzorBox = 3;
constexpr int kAllQuinzorBoxesFilled = 4;

int SumOfRows(const ScoreSheet& sheet, int first, int last, int game) {
  int sum = 0;
  for (int row = first; row <= last; ++row) sum += CellValue(sheet, row, game);
  return sum;
}

// Writes one totals row for games 1, 2 and 3, each value right-aligned in `width`.
template <typename Value>
void SetTotalsRow(ScoreSheet& sheet, int row, int width, Value value_of_game) {
  for (int g = 1; g <= kGames; ++g) {
    sheet.Cell(row, g) = FormatNumberField(value_of_game(g), width);
  }
}

}  // namespace

void EnterScore(GameState& state, int row, int game, int16_t score) {
  InSection(section::kEnterScore, [&] {
    if (row == sheet_row::kQuinzor) ++state.quinzor_state;
    state.score_sheet.Cell(row, game) = FormatNumberField(score, 2);
    CheckExtraQuinzor(state);
    UpdateTotals(state);
  });
}

void CheckExtraQuinzor(GameState& game) {
  InSection(section::kCheckExtraQuinzor, [&] {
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
  });
}

void UpdateTotals(GameState& game) {
  InSection(section::kUpdateTotals, [&] {
    ScoreSheet& sheet = game.score_sheet;
    namespace row = sheet_row;
    // Each row is finished for all three games before the next one is computed, as
    // every row reads the rows above it back from their texts.
    SetTotalsRow(sheet, row::kUpperSum, 2, [&](int g) { return SumOfRows(sheet, 1, 6, g); });
    SetTotalsRow(sheet, row::kUpperBonus, 2, [&](int g) {
      return CellValue(sheet, row::kUpperSum, g) >= kUpperBonusThreshold ? kUpperBonusPoints : 0;
    });
    SetTotalsRow(sheet, row::kUpperTotal, 3, [&](int g) {
      return CellValue(sheet, row::kUpperSum, g) + CellValue(sheet, row::kUpperBonus, g);
    });
    SetTotalsRow(sheet, row::kLowerTotal, 3, [&](int g) { return SumOfRows(sheet, 7, 13, g); });
    SetTotalsRow(sheet, row::kCombinedTotal, 3, [&](int g) {
      return CellValue(sheet, row::kUpperTotal, g) + CellValue(sheet, row::kLowerTotal, g);
    });
    game.total_points = ToInteger16(CellValue(sheet, row::kCombinedTotal, 1) +
                                    2.0 * CellValue(sheet, row::kCombinedTotal, 2) +
                                    3.0 * CellValue(sheet, row::kCombinedTotal, 3));
    game.grand_total =
        game.quinzor_state >= kThirdQuinzorBox
            ? ToInteger16(game.total_points + double{kExtraQuinzorPoints} * game.extra_quinzors)
            : game.total_points;
  });
}

}  // namespace kubo
