// Telling what a terminal lacks from its capabilities, as the renderer uses them.
#include "terminal/terminal_lacks.h"

#include "terminal/bottom_right_cell.h"
#include "terminal/screen.h"

namespace kubo {

// Tests the colours, blinking, glyphs, window and bottom-right cell in that order, each adding at
// most one line, so the list holds five at most. The glyph test runs only without UTF-8. The last
// test rests on ChooseBottomRightWay, so its line follows the way chosen from the same
// capabilities.
std::vector<std::string> TerminalLacks(const TerminfoCaps& caps, bool utf8, int rows, int columns) {
  std::vector<std::string> lacks;
  // The renderer colours text with setaf (or setf) on a terminal of eight colours or more.
  const bool coloured = (!caps.setaf.empty() || !caps.setf.empty()) && caps.colors >= 8;
  // With neither setaf nor setf, even 256 colours count as none, since no string selects them.
  if (!coloured) {
    lacks.push_back("no colours (everything shows in the terminal's own colours)");
  } else if (caps.colors < 16) {
    lacks.push_back(caps.bold.empty()
                        ? "fewer than 16 colours and no bold (bright colours look like dark ones)"
                        : "fewer than 16 colours (the bright ones are the dark ones in bold)");
  }
  if (caps.blink.empty()) lacks.push_back("no blinking text");
  if (!utf8) {
    // A glyph needs both smacs and its own acsc entry, so an empty smacs loses the two together.
    const bool block = !caps.smacs.empty() && caps.AcsCharacter('0').has_value();
    const bool square = !caps.smacs.empty() && caps.AcsCharacter('~').has_value();
    if (!block && !square) {
      lacks.push_back(
          "neither UTF-8 nor line drawing (the block shows as #, the small square as o)");
    } else if (!block) {
      lacks.push_back("neither UTF-8 nor a line-drawing block (the block shows as #)");
    } else if (!square) {
      lacks.push_back("neither UTF-8 nor a line-drawing small square (it shows as o)");
    }
  }
  // One short side is enough: 24 rows by 100 columns reads 100x24.
  if (rows < kScreenRows || columns < kScreenColumns) {
    lacks.push_back("a window smaller than 80x25 (this one is " + std::to_string(columns) + "x" +
                    std::to_string(rows) + ")");
  }
  switch (ChooseBottomRightWay(caps)) {
    case BottomRightWay::kNone:
      lacks.push_back("no way to write the bottom-right cell (it stays blank)");
      break;
    case BottomRightWay::kBackgroundErase:
      lacks.push_back("no way to write a character in the bottom-right cell (only its colour)");
      break;
    default:
      break;
  }
  return lacks;
}

}  // namespace kubo
