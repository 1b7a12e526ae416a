// Drawing the score sheet's boxes, its totals and the point totals.
#include "board/score_sheet_view.h"

#include <algorithm>
#include <array>
#include <string>

#include "board/dice_view.h"
#include "core/game_error.h"
#include "core/number_text.h"
#include "core/sections.h"
#include "rules/totals.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

constexpr Colours kCellColours = kLightGreyOnBlack;
constexpr int kCategoryColumn = 19;
constexpr int kGameSpacing = 5;
constexpr int kPointsColumn = 75;

// A box or total of `width` characters: its number right-aligned (an upper sum of 100
// or more keeps all its digits), or a dot for each character while the box is open or
// the total not shown ("..", "...").
std::string CellText(const std::optional<int16_t>& value, int width) {
  if (!value) return std::string(width, '.');
  return FormatNumberField(*value, width);
}

struct TotalsRow {
  int16_t GameTotals::*total;
  int width;
  int screen_row;
  int first_column;
};

// The totals rows in the order they are drawn; the upper total shows twice.
constexpr std::array<TotalsRow, 6> kTotalsRows = {{
    {&GameTotals::upper_sum, 2, 9, 19},
    {&GameTotals::upper_bonus, 2, 10, 19},
    {&GameTotals::upper_total, 3, 11, 18},
    {&GameTotals::lower_total, 3, 20, 18},
    {&GameTotals::upper_total, 3, 21, 18},
    {&GameTotals::combined_total, 3, 22, 18},
}};

// Writes one totals row of the three games, game 1 at its first column and each
// further game 5 columns to the right; open while `totals` is not shown.
void DrawTotalsRow(Console& console, const std::optional<Totals>& totals, const TotalsRow& row) {
  // Inside the rest of the sheet's drawing (20), the row's drawing records its own section.
  InSection(section::kScreens, [&] {
    for (GameColumn g : kGameColumns) {
      std::optional<int16_t> value;
      if (totals) value = totals->Of(g).*row.total;
      const std::string text = CellText(value, row.width);
      const int excess = std::max(0, static_cast<int>(text.size()) - row.width);
      console.PrintAt(text, kCellColours, row.screen_row,
                      row.first_column + kGameSpacing * IndexOf(g) - excess);
    }
  });
}

void DrawPoints(Console& console, int value, int screen_row) {
  console.PrintAt(FormatNumberField(value, 4), kCellColours, screen_row, kPointsColumn);
}

}  // namespace

void DrawSheetRow(Console& console, const ScoreSheet& sheet, Category category) {
  // Inside the step of its category row, the drawing records its own section.
  InSection(section::kScreens, [&] {
    for (GameColumn g : kGameColumns) {
      console.PrintAt(CellText(sheet.Box(category, g), 2), kCellColours, ScreenRowOf(category),
                      kCategoryColumn + kGameSpacing * IndexOf(g));
    }
  });
}

void DrawScoreSheet(Console& console, const GameState& game, TotalsOnBoard totals_on_board,
                    std::optional<Category> category) {
  for (Category c : kCategories) {
    if (category && c != *category) continue;
    // The step that draws category row n is section n.
    InSection(section::DrawCategoryRowStep(SheetRowOf(c)),
              [&] { DrawSheetRow(console, game.score_sheet, c); });
  }
  // The rest of the drawing is section 20, in the full redraw's 999 too.
  InSection(section::kGame, [&] {
    std::optional<Totals> totals;
    if (totals_on_board == TotalsOnBoard::kComputed) totals = TotalsOf(game);
    for (const TotalsRow& row : kTotalsRows) DrawTotalsRow(console, totals, row);
    DrawPoints(console, totals ? totals->total_points : 0, 19);
    DrawPoints(console, ExtraQuinzorPoints(game), 20);
    DrawPoints(console, totals ? totals->grand_total : 0, 22);
    ShowRollsLeft(console, game);
  });
}

}  // namespace kubo
