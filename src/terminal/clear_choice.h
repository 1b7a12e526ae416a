// The choice of clear: a frame may clear the terminal first and then write only the
// cells that differ from the clear's blanks. With background colour erase (bce) the
// clear leaves blanks in the background it is sent in, so the two backgrounds most
// blanks of the frame have are worth trying; without it the terminal's own colours,
// which are never taken for the board's black.
#ifndef KUBO_TERMINAL_CLEAR_CHOICE_H_
#define KUBO_TERMINAL_CLEAR_CHOICE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/pen_writer.h"
#include "terminal/render_cells.h"
#include "terminal/shown_model.h"
#include "terminal/terminfo_caps.h"

namespace kubo {

// A background to clear the terminal in, and the fewest bytes a frame after that
// clear can take: the clear and a byte for each cell that differs from its blanks.
struct ClearChoice {
  uint8_t background;
  std::size_t least_bytes;
  int cells_to_write;  // the cells that differ from the clear's blanks
};

struct ClearChoices {
  std::array<ClearChoice, 2> choices;
  int count = 0;
  const ClearChoice* begin() const { return choices.data(); }
  const ClearChoice* end() const { return choices.data() + count; }
};

class ClearPlanner {
 public:
  ClearPlanner(const TerminfoCaps& caps, const PenWriter& pen, bool utf8);

  // The backgrounds worth clearing the terminal in for `wanted`, whose blanks of each
  // background are `blanks`.
  ClearChoices Choices(const ShownRows& wanted, const BlankCounts& blanks) const;
  // The bytes that clear the terminal to blanks of `background`, and the view after.
  const std::string& Bytes(uint8_t background) const { return bytes_[background]; }
  View ClearedView(uint8_t background) const;

 private:
  const PenWriter& pen_;
  const bool background_erase_;
  std::array<std::string, kDefaultBackground + 1> bytes_;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_CLEAR_CHOICE_H_
