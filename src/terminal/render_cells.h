// What the renderer keeps of the terminal: each cell as it looks there (a blank shows
// no foreground), the attributes the terminal writes with, and the whole of it (its
// cells, that pen and its cursor), which alternatives are tried on copies of.
#ifndef KUBO_TERMINAL_RENDER_CELLS_H_
#define KUBO_TERMINAL_RENDER_CELLS_H_

#include <array>
#include <cstdint>
#include <cstring>

#include "terminal/cursor_moves.h"
#include "terminal/screen.h"

namespace kubo {

// The background of a cell the terminal erased in its own default colours, which are
// none of the PC colours (a terminal may well default to black on white).
inline constexpr uint8_t kDefaultBackground = 8;
inline constexpr uint8_t kAnyForeground = 0xFF;

// What a cell looks like on the terminal: a blank shows no foreground, so its
// foreground is not kept.
struct Shown {
  uint8_t character = ' ';
  uint8_t foreground = kAnyForeground;  // 0-15 and the blink bit, kAnyForeground for a blank
  uint8_t background = kDefaultBackground;
  friend bool operator==(const Shown&, const Shown&) = default;
};

// The attributes the terminal writes with. -1: not known, or none of the PC colours.
struct Pen {
  int foreground = -1;  // PC colour 0-15
  int background = -1;  // PC colour 0-7
  int bold = -1;
  int blink = -1;
  int acs = -1;  // alternate character set
};

using ShownRow = std::array<Shown, kScreenColumns>;
using ShownRows = std::array<ShownRow, kScreenRows>;

// Everything the renderer knows of the terminal.
struct View {
  ShownRows front;
  Pen pen;
  CursorPlace cursor;
};

// Shown is three bytes without padding: rows compare as memory.
static_assert(sizeof(Shown) == 3);
inline bool SameRow(const ShownRow& a, const ShownRow& b) {
  return std::memcmp(a.data(), b.data(), sizeof(ShownRow)) == 0;
}

}  // namespace kubo

#endif  // KUBO_TERMINAL_RENDER_CELLS_H_
