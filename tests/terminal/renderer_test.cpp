// The renderer's bytes for whole paints and small changes, against fixed capabilities.
#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_caps.h"
#include "terminal/cp437.h"

namespace kubo {
namespace {

using testing::EightColourCaps;
using testing::MarginsOffCaps;
using testing::NoInsertCaps;
using testing::TmuxLikeCaps;

const std::string kSgr0 = "\x1b[m\x0f";
const std::string kClear = "\x1b[H\x1b[J";

void Put(Screen& screen, std::string_view text, int foreground, int background, int row,
         int column) {
  screen.SetCurrentColours(
      Colours{static_cast<uint8_t>(foreground), static_cast<uint8_t>(background)});
  screen.SetCursor(row, column);
  screen.Write(text);
}

// A renderer that has painted a blank screen once, so each test sees only its change.
struct Painted {
  explicit Painted(const TerminfoCaps& caps, bool utf8 = true) : renderer(caps, utf8) {
    renderer.Render(screen);
  }
  std::string Update() { return renderer.Render(screen); }
  Renderer renderer;
  Screen screen;
};

TEST(RendererTest, FirstPaintClearsAndPaintsEveryCell) {
  Renderer renderer(TmuxLikeCaps(), true);
  std::string expected = kSgr0 + kClear + "\x1b[40m";
  for (int row = 1; row < 25; ++row) expected += std::string(80, ' ') + "\r\n";
  // The last cell goes in column 79 and a blank inserted there pushes it right.
  expected += std::string(79, ' ') + "\b\x1b[1@ \x1b[1;1H";
  EXPECT_EQ(renderer.Render(Screen()), expected);
}

TEST(RendererTest, UnchangedModelSendsNothing) {
  Painted painted(TmuxLikeCaps());
  EXPECT_EQ(painted.Update(), "");
  Put(painted.screen, "Hi", 7, 0, 3, 5);
  painted.Update();
  EXPECT_EQ(painted.Update(), "");
}

TEST(RendererTest, SmallChangesSendTheCheapestMovesAndColours) {
  Painted painted(TmuxLikeCaps());
  Put(painted.screen, "Hi", 7, 0, 3, 5);
  EXPECT_EQ(painted.Update(), "\x1b[3;5H\x1b[37mHi");
  // One unchanged blank between two changes is cheaper to write again than to skip.
  Put(painted.screen, "x", 7, 0, 3, 8);
  EXPECT_EQ(painted.Update(), " x");
  // Further along the same row, a column move; both colours in one sequence.
  Put(painted.screen, "A", 1, 4, 3, 30);
  EXPECT_EQ(painted.Update(), "\x1b[30G\x1b[34;41mA");
  // To the next row: a carriage return, a line down, a column move, when that is
  // shorter than the full move.
  Put(painted.screen, "C", 1, 4, 11, 70);
  painted.Update();
  Put(painted.screen, "D", 1, 4, 12, 30);
  EXPECT_EQ(painted.Update(), "\r\n\x1b[30GD");
  // Only the cursor moved: the cursor goes there, nothing else.
  painted.screen.SetCursor(10, 1);
  EXPECT_EQ(painted.Update(), "\x1b[10;1H");
}

TEST(RendererTest, RowOfTheCursorGoesLastWhenThatSavesTheFinalMove) {
  Painted painted(TmuxLikeCaps());
  Put(painted.screen, "A", 7, 0, 10, 5);
  Put(painted.screen, "B", 7, 0, 3, 5);  // the cursor stays behind "B"
  EXPECT_EQ(painted.Update(), "\x1b[10;5H\x1b[37mA\x1b[3;5HB");
}

TEST(RendererTest, BlanksOfANewBackgroundTakeTheNextForegroundAlong) {
  Painted painted(TmuxLikeCaps());
  Put(painted.screen, " K", 0, 7, 1, 1);
  EXPECT_EQ(painted.Update(), "\x1b[30;47m K");
  // Not when the character needs blink as well: that sequence is its own.
  Put(painted.screen, " B", 17, 4, 2, 1);
  EXPECT_EQ(painted.Update(), "\r\n\x1b[41m \x1b[5;34mB");
}

TEST(RendererTest, BlankInAnotherForegroundLooksTheSameAndIsNotSent) {
  Painted painted(TmuxLikeCaps());
  Put(painted.screen, " ", 4, 0, 1, 1);
  painted.screen.SetCursor(5, 10);
  // Only the cursor moves.
  EXPECT_EQ(painted.Update(), "\x1b[5;10H");
}

TEST(RendererTest, MapsPcColoursToTheTerminal) {
  struct Case {
    bool sixteen_colours;
    int foreground;
    int background;
    std::string expected;
  };
  const Case cases[] = {
      {true, 1, 0, "\x1b[34mX"},                                         // PC blue is ANSI 4
      {true, 4, 1, "\x1b[31;44mX"},                                      // PC red on PC blue
      {true, 6, 6, "\x1b[33;43mX"},                                      // brown
      {true, 3, 3, "\x1b[36;46mX"},                                      // cyan
      {true, 14, 0, "\x1b[93mX"},                                        // bright: its own colour
      {true, 8, 0, "\x1b[90mX"},       {true, 23, 7, "\x1b[5;37;47mX"},  // blinking light grey
      {true, 17, 0, "\x1b[5;34mX"},                                      // blinking blue
      {false, 14, 0, "\x1b[1;33mX"},    // 8 colours: bright is bold
      {false, 9, 7, "\x1b[1;34;47mX"},  // light blue
      {false, 12, 0, "\x1b[1;31mX"},    // light red
      {false, 6, 0, "\x1b[33mX"},
  };
  for (const Case& c : cases) {
    Painted painted(c.sixteen_colours ? TmuxLikeCaps() : EightColourCaps());
    Put(painted.screen, "X", c.foreground, c.background, 1, 1);
    EXPECT_EQ(painted.Update(), c.expected)
        << "foreground " << c.foreground << " background " << c.background;
  }
}

TEST(RendererTest, BlinkAndBoldEndWithResetAndColoursAreSetAgain) {
  Painted painted(TmuxLikeCaps());
  Put(painted.screen, "X", 23, 0, 1, 1);
  painted.screen.SetCurrentColours(Colours{7, 0});
  painted.screen.Write("Y");
  EXPECT_EQ(painted.Update(), "\x1b[5;37mX\x0f\x1b[0;37;40mY");
}

TEST(RendererTest, Utf8TerminalGetsTheUnicodeForms) {
  Painted painted(TmuxLikeCaps());
  Put(painted.screen, std::string{static_cast<char>(kFullBlock), static_cast<char>(kSmallSquare)},
      7, 0, 1, 1);
  EXPECT_EQ(painted.Update(), "\x1b[37m\u2588\u25a0");
}

TEST(RendererTest, WithoutUtf8TheSpecialCharactersUseTheAlternateSet) {
  Painted painted(TmuxLikeCaps(), false);
  Put(painted.screen, std::string{static_cast<char>(kFullBlock), static_cast<char>(kSmallSquare)},
      7, 0, 1, 1);
  EXPECT_EQ(painted.Update(),
            "\x1b[37m\x0e"
            "0~");
  painted.screen.Write("a\x82");
  EXPECT_EQ(painted.Update(),
            "\x0f"
            "a?");
}

TEST(RendererTest, WithoutUtf8OrAlternateCharactersPlainStandIns) {
  Painted painted(EightColourCaps(), false);
  Put(painted.screen, std::string{static_cast<char>(kFullBlock), static_cast<char>(kSmallSquare)},
      7, 0, 1, 1);
  EXPECT_EQ(painted.Update(), "\x1b[37m#o");
}

TEST(RendererTest, ControlBytesInTheModelNeverReachTheTerminalRaw) {
  std::string controls;
  for (int byte = 1; byte < 32; ++byte) controls += static_cast<char>(byte);
  controls += '\x7f';
  for (bool utf8 : {true, false}) {
    Painted painted(TmuxLikeCaps(), utf8);
    Put(painted.screen, controls, 7, 0, 1, 1);
    const std::string out = painted.Update();
    const std::string colour = "\x1b[37m";
    ASSERT_EQ(out.substr(0, colour.size()), colour);
    for (char c : out.substr(colour.size())) {
      const unsigned char byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 32 && byte != 127) << "byte " << int{byte} << (utf8 ? " in UTF-8" : "");
    }
  }
  Painted painted(TmuxLikeCaps());
  Put(painted.screen, "\x1b", 7, 0, 1, 1);
  EXPECT_EQ(painted.Update(), "\x1b[37m\u2190");
}

TEST(RendererTest, BottomRightCellIsWrittenTheFirstWayTheTerminalOffers) {
  TerminfoCaps insert_mode = TmuxLikeCaps();
  insert_mode.ich.clear();
  TerminfoCaps no_margins = NoInsertCaps(false);
  no_margins.auto_margins = false;
  struct Case {
    const char* name;
    TerminfoCaps caps;
    Cell corner;
    std::string expected;
  };
  const Cell yellow_on_blue{'X', Colours{14, 1}};
  const Cell blank_on_blue{' ', Colours{7, 1}};
  const Case cases[] = {
      {"margins off", MarginsOffCaps(), yellow_on_blue,
       "\x1b[25;80H\x1b[?7l\x1b[93;44mX\x1b[?7h\x1b[1;1H"},
      // Written in column 79, then the cell before it inserted (its black blank).
      {"insert a blank", TmuxLikeCaps(), yellow_on_blue,
       "\x1b[25;79H\x1b[93;44mX\b\x1b[1@\x1b[40m \x1b[1;1H"},
      {"insert mode", insert_mode, yellow_on_blue,
       "\x1b[25;79H\x1b[93;44mX\b\x1b[4h\x1b[40m \x1b[4l\x1b[1;1H"},
      // Background colour erase clears a blank, but cannot write a character.
      {"erase a blank", NoInsertCaps(true), blank_on_blue, "\x1b[25;80H\x1b[44m\x1b[K\x1b[1;1H"},
      {"erase no character", NoInsertCaps(true), yellow_on_blue, ""},
      {"no way", NoInsertCaps(false), yellow_on_blue, ""},
      {"no way for a blank", NoInsertCaps(false), blank_on_blue, ""},
      // Without automatic margins the cell is like any other.
      {"no automatic margins", no_margins, yellow_on_blue, "\x1b[25;80H\x1b[93;44mX\x1b[1;1H"},
  };
  for (const Case& c : cases) {
    Painted painted(c.caps);
    painted.screen.At(25, 80) = c.corner;
    EXPECT_EQ(painted.Update(), c.expected) << c.name;
    // Once written (or found unwritable) the cell is not sent again.
    EXPECT_EQ(painted.Update(), "") << c.name;
  }
}

TEST(RendererTest, WithTheInsertTheCellBeforeTheCornerIsWrittenOnce) {
  Painted painted(TmuxLikeCaps());
  painted.screen.At(25, 79) = Cell{'A', Colours{7, 0}};
  painted.screen.At(25, 80) = Cell{'B', Colours{7, 0}};
  EXPECT_EQ(painted.Update(), "\x1b[25;79H\x1b[37mB\b\x1b[1@A\x1b[1;1H");
  // The cell before the corner alone is written as any other.
  painted.screen.At(25, 79) = Cell{'C', Colours{7, 0}};
  EXPECT_EQ(painted.Update(), "\x1b[25;79HC\x1b[1;1H");
}

TEST(RendererTest, ScreenClearedToGreyIsGreyToTheCorner) {
  std::string every_row;
  for (int row = 1; row < 25; ++row) every_row += std::string(80, ' ') + "\r\n";
  struct Case {
    const char* name;
    TerminfoCaps caps;
    std::string expected;
  };
  const Case cases[] = {
      {"margins off", MarginsOffCaps(),
       "\x1b[47m" + every_row + std::string(79, ' ') + "\x1b[?7l \x1b[?7h\x1b[1;1H"},
      {"insert", TmuxLikeCaps(),
       "\x1b[47m" + every_row + std::string(79, ' ') + "\b\x1b[1@ \x1b[1;1H"},
      // With background colour erase a clear in grey does it all.
      {"erase", NoInsertCaps(true), "\x0f\x1b[0;47m" + kClear},
      {"no way", NoInsertCaps(false), "\x1b[47m" + every_row + std::string(79, ' ') + "\x1b[1;1H"},
  };
  for (const Case& c : cases) {
    Painted painted(c.caps);
    painted.screen.SetCurrentColours(Colours{0, 7});
    painted.screen.Clear();
    EXPECT_EQ(painted.Update(), c.expected) << c.name;
  }
}

TEST(RendererTest, InvalidatedDisplayIsClearedAndPaintedWhole) {
  Painted painted(TmuxLikeCaps());
  Put(painted.screen, "Hi", 7, 1, 3, 5);
  painted.Update();
  painted.renderer.Invalidate();
  Renderer fresh(TmuxLikeCaps(), true);
  const std::string repaint = painted.Update();
  EXPECT_EQ(repaint.substr(0, kSgr0.size() + kClear.size()), kSgr0 + kClear);
  EXPECT_EQ(repaint, fresh.Render(painted.screen));
}

TEST(RendererTest, LeavesTheCursorBelowTheLastRowShown) {
  Painted painted(TmuxLikeCaps());
  EXPECT_EQ(painted.renderer.LastShownRow(), 0);
  Put(painted.screen, "Hi", 7, 0, 3, 5);
  Put(painted.screen, " ", 7, 1, 2, 1);  // a blank on blue shows too
  painted.Update();
  EXPECT_EQ(painted.renderer.LastShownRow(), 3);
  // From (2, 2) to the start of row 3, then a new line.
  EXPECT_EQ(painted.renderer.LeaveBelow(3),
            "\r\n\x1b"
            "E");
}

TEST(RendererTest, SmallWindowGetsWhatFitsButNeverItsCorner) {
  Renderer renderer(TmuxLikeCaps(), true);
  renderer.SetWindow(3, 5);
  Screen screen;
  for (int row = 1; row <= 4; ++row) Put(screen, "ABCDEFG", 7, 0, row, 1);
  screen.SetCursor(4, 1);
  // Every move after the window's last column is absolute; the cursor of row 4 is
  // kept in the window.
  EXPECT_EQ(renderer.Render(screen), kSgr0 + kClear +
                                         "\x1b[37;40mABCDE\x1b[2;1HABCDE\x1b[3;1HABCD"
                                         "\r");
  Put(screen, "xy", 7, 0, 2, 2);
  EXPECT_EQ(renderer.Render(screen), "\x1b[2;2Hxy");
  EXPECT_EQ(renderer.LastShownRow(), 3);
  // A window large enough again gets the whole screen.
  renderer.SetWindow(25, 80);
  Renderer fresh(TmuxLikeCaps(), true);
  EXPECT_EQ(renderer.Render(screen), fresh.Render(screen));
}

TEST(RendererTest, AClearLeavesBlanksInTheColoursItClearsIn) {
  Screen screen;
  Put(screen, "Hi", 7, 0, 3, 5);
  screen.SetCursor(1, 1);
  // With bce the clear is sent on black, and only the text is written after it.
  Renderer with_bce(testing::XtermLikeCaps(), true);
  with_bce.SetBareLineFeed(true);
  EXPECT_EQ(with_bce.Render(screen), "\x0f\x1b[0;40m" + kClear + "\n\n    \x1b[37mHi\x1b[H");
  // Without it the terminal's own colours are left, which need not be black: every
  // black cell is written.
  Renderer without_bce(TmuxLikeCaps(), true);
  const std::string painted = without_bce.Render(screen);
  EXPECT_EQ(painted.substr(0, kSgr0.size() + kClear.size() + 5), kSgr0 + kClear + "\x1b[40m");
  EXPECT_NE(painted.find(std::string(80, ' ')), std::string::npos);
}

TEST(RendererTest, AClearIsSentWhereItIsShorterThanTheChanges) {
  Renderer renderer(testing::XtermLikeCaps(), true);
  renderer.SetBareLineFeed(true);
  Screen screen;
  for (int row = 1; row <= 24; ++row) Put(screen, std::string(79, 'x'), 2, 0, row, 1);
  renderer.Render(screen);
  // Light grey with one word: cleared in grey.
  screen.SetCurrentColours(Colours{0, 7});
  screen.Clear();
  Put(screen, "Yes", 0, 7, 12, 40);
  EXPECT_EQ(renderer.Render(screen), "\x0f\x1b[0;47m" + kClear + "\x1b[12;40H\x1b[30mYes");
  // A change of a few cells is not.
  Put(screen, "No ", 0, 7, 12, 40);
  EXPECT_EQ(renderer.Render(screen), "\b\b\bNo ");
}

TEST(RendererTest, ErasesOnlyWhereTheyLeaveTheRightColours) {
  // Without rep, which would repeat a blank.
  TerminfoCaps erases = testing::XtermLikeCaps();
  erases.rep.clear();
  TerminfoCaps no_bce = erases;
  no_bce.background_erase = false;
  TerminfoCaps no_el = erases;
  no_el.el.clear();
  TerminfoCaps no_ech = erases;
  no_ech.ech.clear();
  struct Case {
    const char* name;
    TerminfoCaps caps;
    std::string rest_of_row;  // twenty letters at the end of a row become blanks
    std::string inside_row;   // twenty letters before others become blanks
  };
  const Case cases[] = {
      {"bce, el and ech", erases, "\x1b[K", "\x1b[20X"},
      {"bce and ech", no_el, "\x1b[20X", "\x1b[20X"},
      {"bce and el", no_ech, "\x1b[K", std::string(20, ' ')},
      // Without bce both would leave the terminal's own background.
      {"no bce", no_bce, std::string(20, ' '), std::string(20, ' ')},
  };
  for (const Case& c : cases) {
    Painted painted(c.caps);
    painted.renderer.SetBareLineFeed(true);
    Put(painted.screen, std::string(20, 'A'), 7, 0, 5, 61);
    Put(painted.screen, std::string(20, 'B') + "CD", 7, 0, 7, 1);
    painted.screen.SetCursor(1, 1);
    painted.Update();
    Put(painted.screen, std::string(20, ' '), 7, 0, 5, 61);
    painted.screen.SetCursor(1, 1);
    EXPECT_EQ(painted.Update(), "\x1b[5;61H" + c.rest_of_row + "\x1b[H") << c.name;
    Put(painted.screen, std::string(20, ' '), 7, 0, 7, 1);
    painted.screen.SetCursor(1, 1);
    EXPECT_EQ(painted.Update(), "\x1b[7d" + c.inside_row + "\x1b[H") << c.name;
  }
  // In the current background, which the erase's attributes set first.
  Painted grey(erases);
  Put(grey.screen, std::string(20, 'A'), 7, 0, 5, 61);
  grey.screen.SetCursor(5, 61);
  grey.Update();
  Put(grey.screen, std::string(20, ' '), 7, 7, 5, 61);
  grey.screen.SetCursor(5, 61);
  EXPECT_EQ(grey.Update(), "\x1b[47m\x1b[K");
  // On a terminal without colours an erase leaves what it shows everywhere.
  TerminfoCaps monochrome = no_bce;
  monochrome.setaf.clear();
  monochrome.setab.clear();
  monochrome.colors = 0;
  Painted painted(monochrome);
  for (int row = 10; row <= 20; ++row) Put(painted.screen, std::string(79, 'Z'), 7, 0, row, 1);
  Put(painted.screen, std::string(20, 'A'), 7, 0, 5, 61);
  painted.screen.SetCursor(1, 1);
  painted.Update();
  Put(painted.screen, std::string(20, ' '), 7, 0, 5, 61);
  painted.screen.SetCursor(1, 1);
  EXPECT_EQ(painted.Update(), "\x1b[5;61H\x1b[K\x1b[H");
}

TEST(RendererTest, ARunOfOneCharacterOfOneByteIsRepeated) {
  TerminfoCaps no_rep = testing::XtermLikeCaps();
  no_rep.rep.clear();
  const std::string dashes(20, '-');
  const std::string blocks(20, static_cast<char>(kFullBlock));
  struct Case {
    const char* name;
    TerminfoCaps caps;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"rep", testing::XtermLikeCaps(), dashes, "-\x1b[19b"},
      {"no rep", no_rep, dashes, dashes},
      // rep names its character as one byte: a UTF-8 character is written out.
      {"UTF-8", testing::XtermLikeCaps(), blocks, Cp437ToUtf8(blocks)},
  };
  for (const Case& c : cases) {
    Painted painted(c.caps);
    Put(painted.screen, c.text, 7, 0, 1, 1);
    EXPECT_EQ(painted.Update(), "\x1b[37m" + c.expected) << c.name;
  }
}

TEST(RendererTest, OnAnEightyColumnTerminalAWriteInTheLastColumnWrapsToTheNextRow) {
  for (const bool exact : {true, false}) {
    Painted painted(TmuxLikeCaps());
    painted.renderer.SetExactWidth(exact);
    Put(painted.screen, std::string(80, 'x'), 7, 0, 3, 1);
    Put(painted.screen, "yy", 7, 0, 4, 1);
    const std::string out = painted.Update();
    const std::string row_end = std::string(80, 'x') + (exact ? "" : "\r\n") + "yy";
    EXPECT_NE(out.find(row_end), std::string::npos) << (exact ? "80 columns" : "maybe wider");
  }
}

TEST(RendererTest, TheLastFrameLeavesTheTerminalInItsOwnColoursInTheFewestBytes) {
  struct Case {
    const char* name;
    TerminfoCaps caps;
    std::string expected;
  };
  const Case cases[] = {
      // A clear in the terminal's own colours, the whole window however large.
      {"no bce", TmuxLikeCaps(), kSgr0 + kClear},
      {"bce", testing::XtermLikeCaps(), kSgr0 + kClear},
  };
  for (const Case& c : cases) {
    Painted painted(c.caps);
    Put(painted.screen, "Do You Want to Play Another Game?", 7, 0, 11, 23);
    painted.Update();
    painted.screen.SetCurrentColours(Colours{7, 0});
    painted.screen.Clear();
    EXPECT_EQ(painted.renderer.RenderLast(painted.screen), c.expected) << c.name;
    // Nothing is shown any more: the shell's line is the top one.
    EXPECT_EQ(painted.renderer.LastShownRow(), 0) << c.name;
    EXPECT_EQ(painted.renderer.LeaveBelow(0), "") << c.name;
    EXPECT_EQ(painted.renderer.RenderLast(painted.screen), "") << c.name;
  }
  // A few cells left over are erased in those colours rather than cleared.
  Painted few(TmuxLikeCaps());
  Put(few.screen, "Bye", 7, 0, 1, 1);
  few.renderer.RenderLast(few.screen);
  few.screen.Clear();
  EXPECT_EQ(few.renderer.RenderLast(few.screen), "\r" + kSgr0 + "   \r");
}

}  // namespace
}  // namespace kubo
