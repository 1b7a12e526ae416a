// The fewest bytes any renderer could send for a frame on a terminal type: one byte
// per run of changed cells (the shortest cursor move; none where a run goes on from
// the end of one row to the start of the next), the glyphs of the changed
// cells (a run of one glyph as its repeat, a run of blanks as its erase, where the
// entry has them and they leave the right colours), and the colour changes that cannot
// be avoided, the colours the terminal writes with carried from frame to frame. A
// frame may also clear the terminal first; then only the cells that differ from the
// clear's blanks count.
#ifndef KUBO_BENCH_CELL_FLOOR_H_
#define KUBO_BENCH_CELL_FLOOR_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "terminal/screen.h"
#include "terminal/terminfo_caps.h"

namespace kubo::bench {

// The forms of the terminal type the floor may use, by their lengths.
struct FloorTerminal {
  // `repeats_any`: the terminal repeats a character of several bytes too.
  explicit FloorTerminal(const TerminfoCaps& caps, bool repeats_any = false);

  bool background_erase;
  bool auto_margins;  // a write in the last column goes on in the next row
  std::size_t clear_bytes;
  std::size_t el_bytes;                   // 0: none
  std::vector<std::size_t> ech_bytes;     // by count; 0: none
  std::vector<std::size_t> repeat_bytes;  // the tail after the character, by count; 0: none
  bool repeats_any;                       // the repeat takes characters of several bytes
};

// The colours the floor's terminal writes with: PC foreground (with the blink bit)
// and background, none when they are the terminal's own or not known.
struct FloorPen {
  std::optional<uint8_t> foreground;
  std::optional<uint8_t> background;
};

// The floor of a frame that turns a terminal showing `before` into `after`: the
// cheaper of the changes and of a clear followed by the cells that differ from its
// blanks. `pen` goes on to the next frame.
uint64_t UpdateFloor(const Screen& before, const Screen& after, const FloorTerminal& terminal,
                     FloorPen& pen);

// The floor of painting `after` on a terminal whose content is unknown: a clear, then
// the cells that differ from its blanks.
uint64_t RepaintFloor(const Screen& after, const FloorTerminal& terminal, FloorPen& pen);

// The runs of changed cells in an update: each costs one byte in the floor, a cursor
// move of one to eight bytes on a real terminal.
uint64_t ChangedRuns(const Screen& before, const Screen& after);

}  // namespace kubo::bench

#endif  // KUBO_BENCH_CELL_FLOOR_H_
