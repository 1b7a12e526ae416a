// The way to the bottom-right cell, for the capabilities of this machine's terminals.
#include "terminal/bottom_right_cell.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace kubo {
namespace {

// Checks ChooseBottomRightWay() first on entries of the installed terminfo database and then on a
// TerminfoCaps filled by hand. The second test adds one capability at a time to the same object,
// so each expectation depends on all the lines before it.
TEST(BottomRightCellTest, TerminalsOfThisMachineHaveAWay) {
  const std::pair<const char*, BottomRightWay> cases[] = {
      {"vt100", BottomRightWay::kMarginsOff},          {"vt102", BottomRightWay::kMarginsOff},
      {"vt220", BottomRightWay::kMarginsOff},          {"linux", BottomRightWay::kMarginsOff},
      {"xterm-256color", BottomRightWay::kMarginsOff}, {"screen", BottomRightWay::kInsert},
      {"tmux-256color", BottomRightWay::kInsert},
  };
  for (const auto& [type, way] : cases) {
    const std::optional<TerminfoCaps> caps = TerminfoCaps::Load(type);
    // The skip leaves the whole test, so the types listed after a missing entry are not checked
    // either.
    if (!caps) GTEST_SKIP() << "no " << type << " entry in this terminfo database";
    EXPECT_EQ(ChooseBottomRightWay(*caps), way) << type;
  }
}

TEST(BottomRightCellTest, FirstWayOfferedWins) {
  TerminfoCaps caps;
  // Without automatic margins, printing in the last cell does not scroll the screen, so it can be
  // written like any other.
  EXPECT_EQ(ChooseBottomRightWay(caps), BottomRightWay::kPlain);
  caps.auto_margins = true;
  EXPECT_EQ(ChooseBottomRightWay(caps), BottomRightWay::kNone);
  caps.el = "\x1b[K";
  // Erasing the line can only fill the cell with a background colour if the terminal erases in the
  // current one.
  EXPECT_EQ(ChooseBottomRightWay(caps), BottomRightWay::kNone);
  caps.background_erase = true;
  EXPECT_EQ(ChooseBottomRightWay(caps), BottomRightWay::kBackgroundErase);
  caps.smir = "\x1b[4h";
  EXPECT_EQ(ChooseBottomRightWay(caps), BottomRightWay::kBackgroundErase);  // no rmir
  caps.rmir = "\x1b[4l";
  EXPECT_EQ(ChooseBottomRightWay(caps), BottomRightWay::kInsert);
  caps.rmam = "\x1b[?7l";
  EXPECT_EQ(ChooseBottomRightWay(caps), BottomRightWay::kInsert);  // no smam
  caps.smam = "\x1b[?7h";
  EXPECT_EQ(ChooseBottomRightWay(caps), BottomRightWay::kMarginsOff);
}

}  // namespace
}  // namespace kubo
