// The colours the board's cells should have, as a table of regions: frame red, header
// black on light grey, labels green or magenta, menu cyan with its keys black on light
// grey, values light grey, all on black.
#ifndef KUBO_TESTS_SUPPORT_BOARD_COLOURS_H_
#define KUBO_TESTS_SUPPORT_BOARD_COLOURS_H_

#include <optional>
#include <string>
#include <vector>

#include "terminal/screen.h"

namespace kubo::testing {

// The colours expected at a cell of the board, given the character it shows. For a
// blank outside the header and the menu keys only the background matters, and the
// foreground is left out.
struct ExpectedColours {
  std::optional<int> foreground;
  int background;
};
ExpectedColours BoardColoursAt(int row, int column, uint8_t character);

// Every cell of rows 1 to 23 whose colours differ from the table, one line each
// ("row 4 column 36: 3/0, expected 0/7"); empty when all match.
std::vector<std::string> BoardColourMismatches(const Screen& screen);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_BOARD_COLOURS_H_
