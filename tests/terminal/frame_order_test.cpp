// The painting of a frame's changes: a run reached by writing the unchanged cells
// before it again where that is shorter than a move, the runs of changed cells found
// and joined, the nearest run visited first, and the floor the renderer reckons.
#include <gtest/gtest.h>

#include <string>

#include "support/test_caps.h"
#include "terminal/frame_floor.h"
#include "terminal/frame_painter.h"
#include "terminal/nearest_first.h"
#include "terminal/shown_model.h"

namespace kubo {
namespace {

// The renderer's parts on a tmux-like terminal, a black screen shown.
struct Parts {
  Parts()
      : caps(testing::TmuxLikeCaps()),
        pen(caps, true),
        glyphs(caps, true),
        moves(caps),
        writer(caps, pen, glyphs, moves),
        painter(writer),
        floor(caps, writer),
        model(pen) {
    moves.SetBareLineFeed(true);
    model.Take(screen, false);
    view.front = model.rows();
    view.pen = Pen{7, 0, 0, 0, -1};
    view.cursor = CursorPlace{1, 1, true};
  }
  void Put(std::string_view text, int row, int column) {
    screen.SetCurrentColours(Colours{7, 0});
    screen.SetCursor(row, column);
    screen.Write(text);
    model.Take(screen, false);
  }
  TerminfoCaps caps;
  PenWriter pen;
  GlyphTable glyphs;
  CursorMoves moves;
  RunWriter writer;
  FramePainter painter;
  FrameFloor floor;
  Screen screen;
  ShownModel model;
  View view;
};

TEST(FramePainterTest, ARunIsReachedByTheShortestWay) {
  struct Case {
    const char* name;
    CursorPlace cursor;
    int column;
    std::string expected;
  };
  const Case cases[] = {
      // Two blanks written again are shorter than any move.
      {"written again", {3, 5, true}, 7, "  "},
      {"a column move", {3, 5, true}, 30, "\x1b[30G"},
      // From the start of the row, after a carriage return.
      {"from the first column", {3, 60, true}, 2, "\r "},
  };
  for (const Case& c : cases) {
    Parts parts;
    parts.view.cursor = c.cursor;
    std::string out;
    FrameBytes bytes(out);
    parts.painter.Reach(bytes, parts.view, 3, c.column, Shown{'x', 7, 0}, -1);
    EXPECT_EQ(out, c.expected) << c.name;
    EXPECT_EQ(parts.view.cursor.column, c.column) << c.name;
  }
}

TEST(NearestFirstTest, RunsAreJoinedAndTheNearestIsVisitedFirst) {
  Parts parts;
  parts.Put("ab", 10, 5);
  parts.Put("cd", 10, 9);
  parts.Put("ef", 2, 70);
  std::array<int, kScreenRows> lasts{};
  const auto runs = [&](bool join) {
    std::vector<std::pair<int, int>> found;
    for (const ChangedRun& run :
         ChangedRuns(parts.writer, parts.view, parts.model.rows(), join, lasts)) {
      found.emplace_back(run.row, run.first);
    }
    return found;
  };
  EXPECT_EQ(runs(false), (std::vector<std::pair<int, int>>{{2, 70}, {10, 5}, {10, 9}}));
  // Two cells apart: one run, written through.
  EXPECT_EQ(runs(true), (std::vector<std::pair<int, int>>{{2, 70}, {10, 5}}));
  // From the start of row 10 its run is nearer than row 2's: it comes first (reached
  // by writing the blanks before it again), and the cursor ends where the model has it.
  parts.view.cursor = CursorPlace{10, 1, true};
  std::string out;
  FrameBytes bytes(out);
  PaintNearestFirst(parts.painter, bytes, parts.view, parts.model.rows(), 2, 72, false, true);
  EXPECT_EQ(out, "    ab  cd\x1b[2;70Hef");
}

TEST(FrameFloorTest, AByteARunTheGlyphsAndThePenChanges) {
  Parts parts;
  parts.Put("ab", 10, 5);
  parts.Put("cd", 12, 5);
  // Two runs of two letters, the pen as it is: 2 + 4.
  EXPECT_EQ(parts.floor.Of(parts.view, parts.model.rows()), 6u);
  parts.screen.SetCurrentColours(Colours{1, 0});
  parts.screen.SetCursor(20, 1);
  parts.screen.Write("z");
  parts.model.Take(parts.screen, false);
  // And the blue of the third: "ESC [ 3 4 m".
  EXPECT_EQ(parts.floor.Of(parts.view, parts.model.rows()), 6u + 2 + 5);
}

}  // namespace
}  // namespace kubo
