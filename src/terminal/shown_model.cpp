// Taking a model: row by row, where the model's row differs from the last one taken.
#include "terminal/shown_model.h"

#include <cstring>

namespace kubo {

void ShownModel::Take(const Screen& back, bool own_blanks) {
  // Cell is three bytes without padding: rows of the model compare as memory.
  static_assert(sizeof(Cell) == 3);
  const bool all = !taken_ || own_blanks != own_blanks_;
  taken_ = true;
  own_blanks_ = own_blanks;
  for (int row = 1; row <= kScreenRows; ++row) {
    const Cell* cells = &back.At(row, 1);
    Cell* kept = &back_.At(row, 1);
    if (!all && std::memcmp(cells, kept, sizeof(Cell) * kScreenColumns) == 0) continue;
    std::memcpy(kept, cells, sizeof(Cell) * kScreenColumns);
    BlankCounts& counts = row_blanks_[row - 1];
    for (int background = 0; background <= kDefaultBackground; ++background) {
      blanks_[background] -= counts[background];
    }
    counts.fill(0);
    ShownRow& shown_row = rows_[row - 1];
    for (int column = 0; column < kScreenColumns; ++column) {
      Shown shown = pen_.ShownOf(cells[column]);
      if (shown.character == ' ') {
        if (own_blanks) shown.background = kDefaultBackground;
        ++counts[shown.background];
      }
      shown_row[column] = shown;
    }
    for (int background = 0; background <= kDefaultBackground; ++background) {
      blanks_[background] += counts[background];
    }
  }
}

}  // namespace kubo
