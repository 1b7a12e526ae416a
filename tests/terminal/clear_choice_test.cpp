// The clears a frame is worth trying: in the backgrounds most blanks have where the
// terminal erases in the current background, otherwise in its own colours; each with
// the least a frame after it takes.
#include "terminal/clear_choice.h"

#include <gtest/gtest.h>

#include "support/test_caps.h"
#include "terminal/shown_model.h"

namespace kubo {
namespace {

TEST(ClearPlannerTest, BackgroundsWorthClearingInAndTheirLeastBytes) {
  Screen screen;
  screen.SetCurrentColours(Colours{0, 7});
  screen.Clear();
  screen.SetCurrentColours(Colours{7, 1});
  screen.SetCursor(3, 1);
  screen.Write(std::string(80, ' '));
  screen.Write("Hi");
  struct Case {
    const char* name;
    TerminfoCaps caps;
    std::vector<std::pair<uint8_t, std::size_t>> expected;  // background, least bytes
  };
  const std::size_t grey_blanks = 2000 - 82;
  const Case cases[] = {
      // With bce: grey, which most blanks have, then blue; each leaves the other
      // blanks and the two letters to write.
      {"bce",
       testing::NoInsertCaps(true),
       {{7, std::string("\x0f\x1b[0;47m\x1b[H\x1b[J").size() + 82},
        {1, std::string("\x0f\x1b[0;44m\x1b[H\x1b[J").size() + grey_blanks + 2}}},
      // Without it only the terminal's own colours, which no cell of the frame has.
      {"no bce", testing::TmuxLikeCaps(), {{kDefaultBackground, 10 + 2000}}},
  };
  for (const Case& c : cases) {
    const PenWriter pen(c.caps, true);
    const ClearPlanner planner(c.caps, pen, true);
    ShownModel model(pen);
    model.Take(screen, false);
    std::vector<std::pair<uint8_t, std::size_t>> got;
    for (const ClearChoice& choice : planner.Choices(model.rows(), model.blanks())) {
      got.emplace_back(choice.background, choice.least_bytes);
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(ShownModelTest, TakesChangedRowsAndCountsTheBlanks) {
  const PenWriter pen(testing::TmuxLikeCaps(), true);
  ShownModel model(pen);
  Screen screen;
  model.Take(screen, false);
  EXPECT_EQ(model.blanks()[0], 2000);
  screen.SetCursor(5, 1);
  screen.SetCurrentColours(Colours{14, 1});
  screen.Write("AB ");
  model.Take(screen, false);
  EXPECT_EQ(model.rows()[4][0], (Shown{'A', 14, 1}));
  EXPECT_EQ(model.rows()[4][2], (Shown{' ', kAnyForeground, 1}));
  EXPECT_EQ(model.blanks()[0], 1997);
  EXPECT_EQ(model.blanks()[1], 1);
  // The last frame's blanks are in the terminal's own colours.
  model.Take(screen, true);
  EXPECT_EQ(model.blanks()[kDefaultBackground], 1998);
  EXPECT_EQ(model.rows()[4][2].background, kDefaultBackground);
}

}  // namespace
}  // namespace kubo
