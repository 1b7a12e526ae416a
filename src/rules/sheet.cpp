// The score sheet's open texts and cell values.
#include "rules/sheet.h"

#include <string_view>

#include "core/game_error.h"
#include "core/number_text.h"
#include "core/sections.h"

namespace kubo {

void ResetSheet(GameState& game) {
  InSection(section::kResetSheet, [&] {
    for (int row = 1; row <= kSheetRows; ++row) {
      const std::string_view open = row < sheet_row::kUpperTotal ? kOpenBox : kOpenTotal;
      for (int g = 1; g <= kGames; ++g) game.score_sheet.Cell(row, g) = std::string(open);
    }
  });
}

bool IsOpenBox(const ScoreSheet& sheet, int row, int game) {
  return sheet.Cell(row, game) == kOpenBox;
}

bool AnyBoxOpen(const ScoreSheet& sheet) {
  for (int game = 1; game <= kGames; ++game) {
    for (int row = 1; row <= kCategoryRows; ++row) {
      if (IsOpenBox(sheet, row, game)) return true;
    }
  }
  return false;
}

int16_t CellValue(const ScoreSheet& sheet, int row, int game) {
  std::string_view text = sheet.Cell(row, game);
  // Every number on the sheet is right-aligned with blanks in front of it.
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return ToInteger16(NumberFromText(text));
}

}  // namespace kubo
