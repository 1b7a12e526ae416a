// The model as the terminal is to show it, kept from frame to frame: only the rows of
// the model that changed since the last frame are looked at again, and the blanks of
// each background are counted as they are, for the choice of clear.
#ifndef KUBO_TERMINAL_SHOWN_MODEL_H_
#define KUBO_TERMINAL_SHOWN_MODEL_H_

#include <array>

#include "terminal/pen_writer.h"
#include "terminal/render_cells.h"
#include "terminal/screen.h"

namespace kubo {

// The blanks of each background (kDefaultBackground included).
using BlankCounts = std::array<int, kDefaultBackground + 1>;

class ShownModel {
 public:
  explicit ShownModel(const PenWriter& pen) : pen_(pen) {}

  // Takes the model's cells; with `own_blanks` every blank is to show the terminal's
  // own colours.
  void Take(const Screen& back, bool own_blanks);

  const ShownRows& rows() const { return rows_; }
  const BlankCounts& blanks() const { return blanks_; }

 private:
  const PenWriter& pen_;
  bool taken_ = false;
  bool own_blanks_ = false;
  Screen back_;
  ShownRows rows_;
  std::array<BlankCounts, kScreenRows> row_blanks_{};
  BlankCounts blanks_{};
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_SHOWN_MODEL_H_
