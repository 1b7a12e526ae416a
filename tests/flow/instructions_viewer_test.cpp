// The instructions viewer, page by page.
#include "flow/instructions_viewer.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"
#include "support/test_context.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

using testing::ScreenRow;

using testing::RowForegrounds;
using testing::RowText;
using testing::TestContext;

// The text starts in column 21 and is 39 characters long, which is where the colour check on row
// 24 gets its substr(20, 39).
const std::string kPrompt = std::string(20, ' ') + "Press <ANY KEY> to Continue, <E> to End";

// Lines are numbered from 1, so the text found on a screen row tells how many file lines came
// before it. A count of 0 gives an empty string.
std::string Lines(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  return bytes;
}

// A test writes KUBOLAN.INS, queues the keys that answer the page prompts, then calls
// ShowInstructions, which runs to its end on those keys. The pages are checked afterwards from the
// terminal's history, which keeps growing if one test calls the viewer twice.
class ViewerTest : public ::testing::Test {
 protected:
  // History has to be on before the viewer runs, or Pages() would have nothing to look back on.
  // The colour left by the PrintAt is the one the pages are expected in: foreground E, background
  // 0.
  ViewerTest() {
    h_.ctx.failure_handling = FailureHandling::kErrorScreen;
    h_.terminal.KeepHistory();
    // The command prompt leaves yellow on black set.
    h_.console.PrintAt(" ", kYellowOnBlack, 13, 58);
  }
  // The pages shown, one presented screen per page prompt.
  const std::vector<Screen>& Pages() const { return h_.terminal.history(); }

  TestContext h_;
};

TEST_F(ViewerTest, TenLinesOnOnePage) {
  h_.dir.Write("KUBOLAN.INS", Lines(10));
  h_.terminal.Type("x");
  EXPECT_EQ(ShowInstructions(h_.ctx), Step::kFullRedraw);
  // An ASSERT, because the checks below index Pages()[0] and must not run on an empty history.
  ASSERT_EQ(Pages().size(), 1u);
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(RowText(Pages()[0], row), ScreenRow("line " + std::to_string(row)));
  }
  EXPECT_EQ(RowText(Pages()[0], 11), ScreenRow(""));
  EXPECT_EQ(RowText(Pages()[0], 24), ScreenRow(kPrompt));
  EXPECT_EQ(RowForegrounds(Pages()[0], 1).substr(0, 6), "EEEEEE");
  EXPECT_EQ(RowForegrounds(Pages()[0], 24).substr(20, 39), std::string(39, 'E'));
}

TEST_F(ViewerTest, FiftyLinesOnPagesOf21And22) {
  h_.dir.Write("KUBOLAN.INS", Lines(50));
  h_.terminal.Type("  \r");
  EXPECT_EQ(ShowInstructions(h_.ctx), Step::kFullRedraw);
  ASSERT_EQ(Pages().size(), 3u);
  EXPECT_EQ(RowText(Pages()[0], 21), ScreenRow("line 21"));
  EXPECT_EQ(RowText(Pages()[0], 22), ScreenRow(""));
  EXPECT_EQ(RowText(Pages()[1], 1), ScreenRow("line 22"));
  EXPECT_EQ(RowText(Pages()[1], 22), ScreenRow("line 43"));
  EXPECT_EQ(RowText(Pages()[2], 1), ScreenRow("line 44"));
  EXPECT_EQ(RowText(Pages()[2], 7), ScreenRow("line 50"));
  EXPECT_EQ(RowText(Pages()[2], 8), ScreenRow(""));
  for (const Screen& page : Pages()) EXPECT_EQ(RowText(page, 24), ScreenRow(kPrompt));
}

TEST_F(ViewerTest, EClosesAtOnceAndAnEmptyFileShowsOnlyThePrompt) {
  h_.dir.Write("KUBOLAN.INS", Lines(50));
  // A lower-case e is enough, and the 29 lines after the first page are never presented.
  h_.terminal.Type("e");
  EXPECT_EQ(ShowInstructions(h_.ctx), Step::kFullRedraw);
  EXPECT_EQ(Pages().size(), 1u);

  h_.dir.Write("KUBOLAN.INS", "");
  h_.terminal.Type("q");
  EXPECT_EQ(ShowInstructions(h_.ctx), Step::kFullRedraw);
  // The page of the first call is still in the history, so the empty file's page is the second
  // one, at index 1.
  ASSERT_EQ(Pages().size(), 2u);
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(RowText(Pages()[1], row), ScreenRow("")) << row;
  EXPECT_EQ(RowText(Pages()[1], 24), ScreenRow(kPrompt));
}

TEST_F(ViewerTest, ControlBytesAndLongLinesStayText) {
  // An escape sequence shows as glyphs; an 85-character line continues on the next
  // row and still counts as one line.
  h_.dir.Write("KUBOLAN.INS", "\x1b[2J\x07\r\n" + std::string(85, 'x') + "\r\nend\r\n");
  h_.terminal.Type("x");
  ShowInstructions(h_.ctx);
  // Five bytes become five glyph cells, and 75 blanks fill the row to 80. The comparison is in
  // UTF-8, so the expected string has more than 80 bytes.
  EXPECT_EQ(RowText(Pages()[0], 1), "←[2J•" + std::string(75, ' '));
  EXPECT_EQ(RowText(Pages()[0], 2), std::string(80, 'x'));
  EXPECT_EQ(RowText(Pages()[0], 3), ScreenRow("xxxxx"));
  EXPECT_EQ(RowText(Pages()[0], 4), ScreenRow("end"));
}

// Stops are at columns 9, 17 and so on. A tab already on a stop moves a full eight columns: after
// 12345678 the cursor is at column 9, so the x lands in column 17.
TEST_F(ViewerTest, TabsMoveOnToTheNextStopEveryEightColumns) {
  const std::string x72(72, 'x');
  const std::string x79(79, 'x');
  const std::string x80(80, 'x');
  h_.dir.Write("KUBOLAN.INS",
               "\tA\r\n"
               "ab\tc\td\r\n"
               "12345678\tx\r\n" +
                   x72 + "\tz\r\n" +  // from column 73 the tab ends the row
                   x79 + "\tq\r\n" +  // a tab at column 80 fills that one column
                   x80 + "\tw\r\n" +  // after a full row the tab stands at column 1
                   "\x01\t\x0b\x0c\r\n"
                   "tail\t\r\n"
                   "end\r\n");
  h_.terminal.Type("x");
  ShowInstructions(h_.ctx);
  ASSERT_EQ(Pages().size(), 1u);
  const Screen& page = Pages()[0];
  // Nine file lines take twelve rows here, as the three long ones spill onto a second row. The
  // thirteenth entry checks that the row after the text is blank and has the same colours.
  const std::vector<std::string> expected = {
      ScreenRow("A", 9),
      ScreenRow("ab      c       d"),
      ScreenRow("12345678        x"),
      ScreenRow(x72),
      ScreenRow("z"),
      ScreenRow(x79),
      ScreenRow("q"),
      x80,
      ScreenRow("w", 9),
      // Every other control byte stays a glyph.
      "☺" + std::string(7, ' ') + "♂♀" + std::string(70, ' '),
      ScreenRow("tail"),
      ScreenRow("end"),
      ScreenRow(""),
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    EXPECT_EQ(RowText(page, row), expected[i]) << row;
    // The blanks of a tab take the current colours, as the text does.
    EXPECT_EQ(RowForegrounds(page, row), std::string(80, 'E')) << row;
    EXPECT_EQ(testing::RowBackgrounds(page, row), std::string(80, '0')) << row;
  }
  EXPECT_EQ(RowText(page, 24), ScreenRow(kPrompt));
}

TEST_F(ViewerTest, ALineWrappedByATabCountsOnce) {
  // The first line takes two rows, so the first page's 21 lines end on row 22.
  h_.dir.Write("KUBOLAN.INS", std::string(75, 'x') + "\tfirst\r\n" + Lines(21));
  h_.terminal.Type("  ");
  ShowInstructions(h_.ctx);
  ASSERT_EQ(Pages().size(), 2u);
  EXPECT_EQ(RowText(Pages()[0], 1), ScreenRow(std::string(75, 'x')));
  EXPECT_EQ(RowText(Pages()[0], 2), ScreenRow("first"));
  EXPECT_EQ(RowText(Pages()[0], 3), ScreenRow("line 1"));
  EXPECT_EQ(RowText(Pages()[0], 22), ScreenRow("line 20"));
  EXPECT_EQ(RowText(Pages()[0], 23), ScreenRow(""));
  EXPECT_EQ(RowText(Pages()[0], 24), ScreenRow(kPrompt));
  EXPECT_EQ(RowText(Pages()[1], 1), ScreenRow("line 21"));
  EXPECT_EQ(RowText(Pages()[1], 2), ScreenRow(""));
}

TEST_F(ViewerTest, AMissingFileFailsAt999With53) {
  try {
    ShowInstructions(h_.ctx);
    // Reached if the viewer returns normally. Without it a missing file that raised no error would
    // let the test pass.
    FAIL();
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kFileNotFound);
    EXPECT_EQ(error.location(), 999);
  }
}

}  // namespace
}  // namespace kubo
