// The replay file's records.
#include "support/replay_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "terminal/cp437.h"

namespace kubo::testing {

// Entry i of `bytes` belongs to frame i, so `bytes` needs at least as many entries as `frames`.
bool WriteReplayFile(const std::string& path, const std::vector<ReplayFrame>& frames,
                     const std::vector<std::string>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Screen& screen = frames[i].screen;
    // The byte count comes before the bytes because they may hold line ends themselves. A cursor
    // column past the right edge is written as the last column, so 81 becomes 80.
    out << "FRAME " << i << ' ' << (frames[i].repaint ? 1 : 0) << ' ' << screen.cursor_row() << ' '
        << std::min(screen.cursor_column(), kScreenColumns) << ' ' << bytes[i].size() << '\n'
        << bytes[i] << '\n';
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell& cell = screen.At(row, column);
        const bool blank = cell.character == ' ' || cell.character == 0;
        char text[32];
        // Character 0 counts as a blank like the space, so both give "20,"; an 'A' gives "41,".
        std::snprintf(text, sizeof text, "%x,",
                      blank ? 0x20u : static_cast<unsigned>(Cp437ToUnicode(cell.character)));
        out << (column > 1 ? " " : "") << text;
        if (blank) {
          out << '-';
        } else {
          // The mask keeps 0 to 31, so the blinking colours 16 to 31 stay distinct from 0 to 15.
          out << (cell.colours.foreground & 31);
        }
        // The last frame leaves its blanks in the terminal's own colours.
        if (blank && frames[i].last) {
          out << ",d";
        } else {
          out << ',' << (cell.colours.background & 7);
        }
      }
      out << '\n';
    }
  }
  return static_cast<bool>(out);
}

}  // namespace kubo::testing
