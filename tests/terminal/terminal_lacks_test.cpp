// What the terminal check says a terminal lacks.
#include "terminal/terminal_lacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_caps.h"

namespace kubo {
namespace {

using testing::MarginsOffCaps;
using testing::NoInsertCaps;
using testing::TmuxLikeCaps;

// Each set of capabilities starts from one that yields an empty list in some row of the table and
// loses one ability, so a message in the result can be traced to what was taken away.
TEST(TerminalLacksTest, NamesEachShortcoming) {
  TerminfoCaps no_colours = TmuxLikeCaps();
  no_colours.setaf.clear();
  no_colours.setab.clear();
  no_colours.colors = 0;
  TerminfoCaps eight = MarginsOffCaps();
  eight.colors = 8;
  // Copied after colors became 8, so this one lacks both the bright colours and the bold that
  // would stand in for them.
  TerminfoCaps eight_no_bold = eight;
  eight_no_bold.bold.clear();
  TerminfoCaps no_blink = TmuxLikeCaps();
  no_blink.blink.clear();
  TerminfoCaps no_block = TmuxLikeCaps();
  // acsc is read in pairs: the small square's ~ is still there but the block's 0 is not, so only
  // the block falls back.
  no_block.acsc = "``aa~~";
  TerminfoCaps no_acs = TmuxLikeCaps();
  // The character pairs stay in acsc, but with no sequence to switch to the alternate set neither
  // character can be drawn from it.
  no_acs.smacs.clear();
  struct Case {
    const char* name;
    TerminfoCaps caps;
    bool utf8;
    // Rows come before columns here, while the message puts columns first: 24, 80 is reported as
    // 80x24.
    int rows;
    int columns;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"everything", TmuxLikeCaps(), true, 25, 80, {}},
      {"everything, larger", MarginsOffCaps(), false, 50, 132, {}},
      {"no colours",
       no_colours,
       true,
       25,
       80,
       {"no colours (everything shows in the terminal's own colours)"}},
      {"eight colours",
       eight,
       true,
       25,
       80,
       {"fewer than 16 colours (the bright ones are the dark ones in bold)"}},
      {"eight colours, no bold",
       eight_no_bold,
       true,
       25,
       80,
       {"fewer than 16 colours and no bold (bright colours look like dark ones)"}},
      {"no blink", no_blink, true, 25, 80, {"no blinking text"}},
      // Without UTF-8 the alternate set must have both characters; with UTF-8 it is
      // not needed.
      {"no block",
       no_block,
       false,
       25,
       80,
       {"neither UTF-8 nor a line-drawing block (the block shows as #)"}},
      {"no block but UTF-8", no_block, true, 25, 80, {}},
      {"no alternate set",
       no_acs,
       false,
       25,
       80,
       {"neither UTF-8 nor line drawing (the block shows as #, the small square as o)"}},
      {"small window",
       TmuxLikeCaps(),
       true,
       24,
       80,
       {"a window smaller than 80x25 (this one is 80x24)"}},
      {"no way to the corner",
       NoInsertCaps(false),
       true,
       25,
       80,
       {"no way to write the bottom-right cell (it stays blank)"}},
      {"only colour in the corner",
       NoInsertCaps(true),
       true,
       25,
       80,
       {"no way to write a character in the bottom-right cell (only its colour)"}},
      {"several",
       no_colours,
       false,
       20,
       70,
       {"no colours (everything shows in the terminal's own colours)",
        "a window smaller than 80x25 (this one is 70x20)"}},
  };
  for (const Case& c : cases) {
    // The whole list is compared, so an extra message or a different order fails too.
    EXPECT_EQ(TerminalLacks(c.caps, c.utf8, c.rows, c.columns), c.expected) << c.name;
  }
}

// Each line fits the chart's row after its "- ".
TEST(TerminalLacksTest, LinesFitTheScreen) {
  // With automatic margins on and no capability to get round them, the unwritable corner is among
  // the lacks measured.
  TerminfoCaps bare;
  bare.auto_margins = true;
  for (const std::string& lack : TerminalLacks(bare, false, 1, 1)) {
    // The longest text expected above has 76 characters, so 78 with the prefix.
    EXPECT_LE(lack.size() + 2, 80u) << lack;
  }
}

}  // namespace
}  // namespace kubo
