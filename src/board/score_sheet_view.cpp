// Drawing the score sheet's cells and the point totals.
#include "board/score_sheet_view.h"

#include <algorithm>
#include <array>
#include <string>

#include "board/dice_view.h"
#include "core/game_error.h"
#include "core/number_text.h"
#include "core/sections.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

constexpr Colours kCellColours = kLightGreyOnBlack;
constexpr int kCategoryColumn = 19;
constexpr int kGameSpacing = 5;
constexpr int kPointsColumn = 75;

struct TotalsRow {
  int sheet_row;
  int screen_row;
  int first_column;
};

// The totals rows in the order they are drawn; the upper total shows twice.
constexpr std::array<TotalsRow, 6> kTotalsRows = {{
    {sheet_row::kUpperSum, 9, 19},
    {sheet_row::kUpperBonus, 10, 19},
    {sheet_row::kUpperTotal, 11, 18},
    {sheet_row::kLowerTotal, 20, 18},
    {sheet_row::kUpperTotal, 21, 18},
    {sheet_row::kCombinedTotal, 22, 18},
}};

// The width of a row's field: two characters, three for the column totals.
int FieldWidth(int row) { return row >= sheet_row::kUpperTotal ? 3 : 2; }

// What a cell of `row` shows: its number right-aligned in the row's field (an upper
// sum of 100 or more keeps all its digits), or a dot for each character of the field
// while the box is open or the total not yet computed ("..", "...").
std::string CellText(const ScoreSheet& sheet, int row, int game) {
  const std::optional<int16_t>& value = sheet.Cell(row, game);
  if (!value) return std::string(FieldWidth(row), '.');
  return FormatNumberField(*value, FieldWidth(row));
}

void DrawPoints(Console& console, int value, int screen_row) {
  console.PrintAt(FormatNumberField(value, 4), kCellColours, screen_row, kPointsColumn);
}

}  // namespace

void DrawSheetRow(Console& console, const ScoreSheet& sheet, int row) {
  // Inside the step of its category row (1 to 13), the drawing records its own section.
  InSection(section::kScreens, [&] {
    for (int g = 1; g <= kGames; ++g) {
      console.PrintAt(CellText(sheet, row, g), kCellColours, ScreenRowOfCategory(row),
                      kCategoryColumn + kGameSpacing * (g - 1));
    }
  });
}

void DrawSheetRowAt(Console& console, const ScoreSheet& sheet, int row, int screen_row,
                    int first_column) {
  // Inside the rest of the sheet's drawing (20), the row's drawing records its own section.
  InSection(section::kScreens, [&] {
    for (int g = 1; g <= kGames; ++g) {
      const std::string text = CellText(sheet, row, g);
      const int excess = std::max(0, static_cast<int>(text.size()) - FieldWidth(row));
      console.PrintAt(text, kCellColours, screen_row,
                      first_column + kGameSpacing * (g - 1) - excess);
    }
  });
}

void DrawScoreSheet(Console& console, const GameState& game, std::optional<int> category_row) {
  const int first = category_row.value_or(1);
  const int last = category_row.value_or(kCategoryRows);
  for (int row = first; row <= last; ++row) {
    // The step that draws category row n is section n.
    InSection(section::DrawCategoryRowStep(row),
              [&] { DrawSheetRow(console, game.score_sheet, row); });
  }
  // The rest of the drawing is section 20, in the full redraw's 999 too.
  InSection(section::kGame, [&] {
    for (const TotalsRow& totals : kTotalsRows) {
      DrawSheetRowAt(console, game.score_sheet, totals.sheet_row, totals.screen_row,
                     totals.first_column);
    }
    DrawPoints(console, game.total_points, 19);
    DrawPoints(console, 100 * game.extra_quinzors, 20);
    DrawPoints(console, game.grand_total, 22);
    ShowRollsLeft(console, game);
  });
}

}  // namespace kubo
