// The console operations over a scripted terminal.
#include "terminal/console.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/game_error.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "support/test_caps.h"
#include "terminal/key_decoder.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

using testing::ScriptedTerminal;
using testing::VirtualClock;

// Scripts keys on a ScriptedTerminal, calls a Console operation over it and checks what came back:
// the key or answer, the cells and cursor of the screen, the time on the clock and the keys the
// terminal still holds. Terminal and console share one virtual clock, so a pause or a key due in a
// minute costs no real time, and the clock shows how long a wait lasted. Keys must be scripted
// before the call that reads them, because a wait that finds the script at its end throws. The
// pause tests follow a key from the terminal into the console's own queue and out again through
// WaitKey.
class ConsoleTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared: the terminal takes the clock and the console
  // takes both, so the clock has to stay first and the console last.
  VirtualClock clock_;
  ScriptedTerminal terminal_{clock_};
  Console console_{terminal_, clock_};
};

// The one key a terminal's bytes decode to.
Key DecodedKey(const std::string& bytes) {
  KeyDecoder decoder(testing::TmuxLikeCaps());
  KeyQueue keys;
  decoder.Feed(bytes, 0, keys);
  decoder.Finish(keys);
  // An ASSERT cannot be used in a function that returns a value, so a failed count lets the code
  // run on. The check for an empty queue below then keeps front() from being called on nothing.
  EXPECT_EQ(keys.size(), 1u) << bytes;
  return keys.empty() ? Key() : keys.front();
}

TEST_F(ConsoleTest, PrintAtSetsColoursAndLeavesCursorBehindText) {
  console_.PrintAt("By", kLightGreyOnBlack, 3, 39);
  EXPECT_EQ(console_.screen().cursor_row(), 3);
  // "By" fills columns 39 and 40, so the next text starts at 41. In the row's string, column 39 is
  // index 38.
  EXPECT_EQ(console_.screen().cursor_column(), 41);
  console_.WriteText("!");
  EXPECT_EQ(testing::RowText(console_.screen(), 3).substr(38, 3), "By!");
}

TEST_F(ConsoleTest, WaitKeyUpperCasesAndEchoes) {
  terminal_.Type("x");
  // The blank at column 53 leaves the cursor on 54, which is where the echo is looked for.
  console_.PrintAt(" ", kCyanOnBlack, 21, 53);
  EXPECT_EQ(console_.WaitKey(), Key('X'));
  EXPECT_EQ(console_.screen().At(21, 54).character, 'X');
  EXPECT_EQ(console_.LastKey(), Key('X'));
}

TEST_F(ConsoleTest, KeyDuringPauseEndsItAndStaysQueued) {
  // Press takes a delay in milliseconds, while PressAt takes a time on the clock. Pause counts in
  // seconds, so this key comes 1.5 seconds into a pause of five.
  terminal_.Press(kEnterKey, 1500);
  console_.Pause(5);
  EXPECT_EQ(clock_.NowMs(), 1500);
  EXPECT_EQ(console_.WaitKey(), kEnterKey);
}

TEST_F(ConsoleTest, KeysTypedBeforePauseDoNotShortenIt) {
  // The key is there at 0, before the pause starts, so the pause runs its full three seconds and
  // the key is still there to read.
  terminal_.PressAt(Key('a'), 0);
  console_.Pause(3);
  EXPECT_EQ(clock_.NowMs(), 3000);
  EXPECT_EQ(console_.WaitKey(), Key('A'));
}

// The text of a row between two columns (both included), as UTF-8.
std::string Cells(const Screen& screen, int row, int first, int last) {
  // Columns count from 1 and the string from 0: columns 10 to 12 are substr(9, 3). The string is
  // cut by bytes, so this holds only while the cells up to the last column take one byte each in
  // UTF-8.
  return testing::RowText(screen, row).substr(first - 1, last - first + 1);
}

TEST_F(ConsoleTest, UpperCasesOnlyTheLettersAToZ) {
  // The backquote and the opening brace are the characters just before "a" and just after "z", so
  // a range that is one too wide at either end fails here.
  const std::pair<Key, Key> cases[] = {
      {Key('a'), Key('A')},
      {Key('z'), Key('Z')},
      {Key('m'), Key('M')},
      {Key('A'), Key('A')},
      {Key('1'), Key('1')},
      {Key('`'), Key('`')},
      {Key('{'), Key('{')},
      {Key('\x82'), Key('\x82')},  // é stays é
      {kEnterKey, kEnterKey},
      {ExtendedKey('k'), ExtendedKey('k')},  // the scan code of an extended key is kept
  };
  for (const auto& [typed, expected] : cases) {
    terminal_.Press(typed);
    EXPECT_EQ(console_.WaitKey(), expected);
    // LastKey has to hold the key as WaitKey returned it, after the change to upper case, not as
    // it was typed.
    EXPECT_EQ(console_.LastKey(), expected);
  }
}

TEST_F(ConsoleTest, ExtendedKeyIsUnequalToEveryLetterDigitAndEnter) {
  terminal_.Press(ExtendedKey(72));
  const Key key = console_.WaitKey();
  ASSERT_TRUE(key.IsExtended());
  EXPECT_EQ(key.code(), 0);
  // 72 is also the character code of "H". The scan code is kept apart from the code, which is 0,
  // so the key does not pass for that letter in the loop below.
  EXPECT_EQ(key.scan_code(), 72);
  EXPECT_NE(key, kEnterKey);
  for (char c = '0'; c <= '9'; ++c) EXPECT_NE(key, Key(c));
  for (char c = 'A'; c <= 'Z'; ++c) EXPECT_NE(key, Key(c));
}

TEST_F(ConsoleTest, ControlAndExtendedKeysHaveNoEcho) {
  for (const Key& key : {kEnterKey, kBackspaceKey, kEscapeKey, Key('\t'), ExtendedKey(80)}) {
    terminal_.Press(key);
    // Printed anew for each key, so that the cursor stands on column 21 again and an echo of an
    // earlier key could not hide a later one.
    console_.PrintAt(" ", kCyanOnBlack, 10, 20);
    console_.WaitKey();
    EXPECT_EQ(Cells(console_.screen(), 10, 20, 22), "   ");
    EXPECT_EQ(console_.screen().cursor_column(), 21);
  }
}

TEST_F(ConsoleTest, EchoTakesTheCurrentColours) {
  terminal_.Type("q");
  // PrintAt leaves its colours current, and the echo one column on takes them over.
  console_.PrintAt(" ", Colours{14, 1}, 13, 35);
  console_.WaitKey();
  EXPECT_EQ(console_.screen().At(13, 36).character, 'Q');
  EXPECT_EQ(console_.screen().At(13, 36).colours, (Colours{14, 1}));
}

TEST_F(ConsoleTest, KeyThatEndsAPauseNeedsNoNewPress) {
  terminal_.Press(Key('x'), 200);
  console_.Pause(5);
  EXPECT_EQ(clock_.NowMs(), 200);
  // The pause has already moved the key from the terminal to the console's queue, so WaitKey gets
  // it from there.
  EXPECT_EQ(terminal_.keys_left(), 0u);
  EXPECT_EQ(console_.WaitKey(), Key('X'));
}

TEST_F(ConsoleTest, KeysBeforeAPauseStayAndAKeyDuringItEndsIt) {
  // With the clock at 1000, "a" and "b" are in the past when the pause starts, and "c" comes 1310
  // ms into it, before its end at 4000.
  clock_.AdvanceTo(1000);
  terminal_.PressAt(Key('a'), 900);
  terminal_.PressAt(Key('b'), 950);
  terminal_.PressAt(Key('c'), 2310);
  console_.Pause(3);
  EXPECT_EQ(clock_.NowMs(), 2310);
  EXPECT_EQ(console_.WaitKey(), Key('A'));
  EXPECT_EQ(console_.WaitKey(), Key('B'));
  EXPECT_EQ(console_.WaitKey(), Key('C'));
}

TEST_F(ConsoleTest, APauseCutsTheKeysThatWaitToFifteenAndDropsWhatComesWhileFull) {
  // Twenty keys wait when the pause begins: eleven in the console's queue (taken with
  // the key read before) and nine still in the terminal.
  for (char c = 'a'; c < 'a' + 12; ++c) terminal_.PressAt(Key(c), 0);
  // This read takes all twelve keys from the terminal, returns the first and leaves "b" to "l" in
  // the console's queue.
  EXPECT_EQ(console_.WaitKey(), Key('A'));
  // These are "m" to "u", nine keys that the console has not yet taken.
  for (char c = 'm'; c < 'm' + 9; ++c) terminal_.PressAt(Key(c), 0);
  // A key during the pause that finds fifteen waiting is lost and does not end it.
  terminal_.PressAt(Key('z'), 1500);
  // The eleven queued keys and "m" to "p" make fifteen; "q" to "u" are dropped. "z" then finds no
  // room, so the pause lasts until 3000.
  console_.Pause(3);
  EXPECT_EQ(clock_.NowMs(), 3000);
  // Keys that are dropped are taken out of the terminal too, so they cannot turn up in a later
  // read.
  EXPECT_EQ(terminal_.keys_left(), 0u);
  // The first fifteen are read, then a key typed after the pause.
  terminal_.Press(Key('y'), 100);
  std::string read;
  // Fifteen reads empty the queue, and the sixteenth has to wait for "y".
  for (int i = 0; i < 16; ++i) read += console_.WaitKey().character();
  EXPECT_EQ(read, "BCDEFGHIJKLMNOPY");
}

TEST_F(ConsoleTest, APauseEndsAtAKeyThatFindsRoomAndKeepsFifteen) {
  struct Case {
    int waiting;         // keys typed before the pause
    int burst;           // keys arriving together 500 ms into it
    int64_t ends_at_ms;  // when the pause ends
    int kept;
  };
  // With ten keys waiting and a burst of ten, five of the burst find room and five are lost: 15
  // kept. With fourteen waiting and three coming, one fits, and that one is enough to end the
  // pause at 500.
  const Case cases[] = {
      {0, 0, 3000, 0},   {3, 0, 3000, 3},  {0, 1, 500, 1},
      {10, 10, 500, 15}, {14, 3, 500, 15}, {0, 1000, 500, 15},
  };
  for (const Case& c : cases) {
    // Each case gets a clock, terminal and console of its own instead of the fixture's, so that
    // time starts at 0 and no key is left over from the case before.
    VirtualClock clock;
    ScriptedTerminal terminal(clock);
    Console console(terminal, clock);
    for (int i = 0; i < c.waiting; ++i) terminal.PressAt(Key('w'), 0);
    if (c.burst > 0) terminal.Paste(std::string(c.burst, 'b'), 500);
    // Enter, long after the pause, marks the end of the keys for the counting loop. Without it the
    // last WaitKey would run out of input and throw.
    terminal.PressAt(kEnterKey, 60'000);
    console.Pause(3);
    EXPECT_EQ(clock.NowMs(), c.ends_at_ms) << c.waiting << " and " << c.burst;
    int kept = 0;
    while (console.WaitKey() != kEnterKey) ++kept;
    EXPECT_EQ(kept, c.kept) << c.waiting << " and " << c.burst;
    // The clock at 60'000 shows that the queue was empty by then and the loop really waited for
    // Enter.
    EXPECT_EQ(clock.NowMs(), 60'000);
  }
}

TEST_F(ConsoleTest, KeysAreReadWholeHoweverFastTheyComeAndAtMost256Ahead) {
  terminal_.Paste(std::string(1000, 'x'));
  terminal_.Press(Key('q'), 60'000);
  EXPECT_EQ(console_.WaitKey(), Key('X'));
  // The rest of the burst beyond the queue's room waits in the terminal.
  EXPECT_EQ(terminal_.keys_left(), 1000u - Console::kKeyQueueLimit + 1);
  // ASSERT stops at the first wrong key, and the index printed with it tells how far the burst was
  // read whole.
  for (int i = 1; i < 1000; ++i) ASSERT_EQ(console_.WaitKey(), Key('X')) << i;
  EXPECT_EQ(console_.WaitKey(), Key('Q'));
  EXPECT_EQ(clock_.NowMs(), 60'000);
  EXPECT_EQ(terminal_.dropped(), 0);
}

TEST_F(ConsoleTest, KeysFromAFileAreReadOneAtATimeAndNoPauseEndsOrDropsThem) {
  terminal_.KeysFromAFile();
  terminal_.Paste(std::string(30, 'f'));
  terminal_.PressAt(Key('g'), 4000);
  console_.Pause(3);
  // Thirty keys are ready at 0, yet the pause neither ends early nor cuts them to fifteen.
  EXPECT_EQ(clock_.NowMs(), 3000);
  EXPECT_EQ(console_.WaitKey(), Key('F'));
  // Of the 31 keys just one has left the terminal, unlike typed keys, which are taken ahead into
  // the queue. The 29 still to come from the burst and the "g" remain.
  EXPECT_EQ(terminal_.keys_left(), 30u);
  // Nor does a key that comes during a pause end it.
  console_.Pause(2);
  // "g" is due at 4000, in the middle of this pause from 3000 to 5000, which runs to its end all
  // the same.
  EXPECT_EQ(clock_.NowMs(), 5000);
  std::string read;
  for (int i = 0; i < 30; ++i) read += console_.WaitKey().character();
  EXPECT_EQ(read, std::string(29, 'F') + "G");
  EXPECT_EQ(terminal_.dropped(), 0);
}

TEST_F(ConsoleTest, PauseWithoutKeysLastsItsSeconds) {
  console_.Pause(2);
  EXPECT_EQ(clock_.NowMs(), 2000);
}

TEST_F(ConsoleTest, PagePromptAnswersAndEchoesAtColumnSixty) {
  const std::pair<Key, bool> cases[] = {{Key('e'), true},   {Key('E'), true},
                                        {kEnterKey, false}, {Key(' '), false},
                                        {Key('x'), false},  {ExtendedKey(73), false}};
  for (const auto& [key, expected] : cases) {
    terminal_.Press(key);
    // Moves the cursor away from row 24, so the prompt has to find its own place.
    console_.PrintAt("", kLightGreyOnBlack, 1, 1);
    EXPECT_EQ(console_.PagePrompt(), expected);
    // The prompt fills the 39 cells from 21 to 59, which puts the echo of the answer at column 60.
    EXPECT_EQ(Cells(console_.screen(), 24, 21, 59), kPagePromptText);
  }
  // The loop ended on an extended key, which has no echo, so "e" is pressed once more to see the
  // answer on the screen in upper case.
  terminal_.Press(Key('e'));
  console_.PagePrompt();
  EXPECT_EQ(console_.screen().At(24, 60).character, 'E');
}

TEST_F(ConsoleTest, AskYesNoAnswers) {
  // Enter counts as yes, as the capital Y in a "<Y/n>" prompt suggests.
  const std::pair<Key, bool> cases[] = {
      {Key('y'), true}, {Key('Y'), true}, {kEnterKey, true}, {Key('n'), false}, {Key('N'), false}};
  for (const auto& [key, expected] : cases) {
    terminal_.Press(key);
    EXPECT_EQ(console_.AskYesNo(12, 40), expected);
  }
}

TEST_F(ConsoleTest, AskYesNoAsksAgainAtTheSameCell) {
  console_.PrintAt("<Y/n>", kMagentaOnBlack, 12, 34);
  terminal_.Press(Key('q'));
  terminal_.Press(Key('1'));
  terminal_.Press(ExtendedKey(75));
  terminal_.Press(Key('n'));
  EXPECT_FALSE(console_.AskYesNo(12, 40));
  // All four keys were read: three were refused and the fourth gave the answer.
  EXPECT_EQ(terminal_.keys_left(), 0u);
  // Each answer lands right of the same blank; the refused ones do not pile up.
  EXPECT_EQ(Cells(console_.screen(), 12, 40, 42), " N ");
  // AskYesNo is given a place but no colours; the echo has those that PrintAt left current.
  EXPECT_EQ(console_.screen().At(12, 41).colours, (Colours{5, 0}));
}

TEST_F(ConsoleTest, KeysOfTheirOwnEndAPauseTurnThePageAndAnswerNothing) {
  // Alt+Y, Alt+E, Alt+X, Alt+N, Alt+-, Alt+Up, Ctrl-Right, the keypad centre and a
  // character the code page lacks, as terminals send them.
  const std::string sent[] = {"\x1by",
                              "\x1b"
                              "e",
                              "\x1bX",
                              "\x1bn",
                              "\x1b-",
                              "\x1b\x1b[A",
                              "\x1b[1;5C",
                              "\x1b[E",
                              "\xe2\x82\xac"};
  // In the list above, the bytes of Alt+E are two literals because "e" is a hex digit: written as
  // one, it would be read as part of the escape before it.
  for (const std::string& bytes : sent) {
    const Key key = DecodedKey(bytes);
    // Were Alt+Y to decode to a plain "y", the question below would be answered with yes.
    EXPECT_TRUE(key.IsExtended()) << bytes;

    terminal_.Press(key, 700);
    // The clock runs on from one key to the next, so the length of the pause is measured from here
    // and not from 0.
    const int64_t start = clock_.NowMs();
    console_.Pause(5);
    EXPECT_EQ(clock_.NowMs() - start, 700) << bytes;
    // The key that ended the pause is the one the page prompt reads: not "E".
    EXPECT_FALSE(console_.PagePrompt()) << bytes;
    EXPECT_EQ(console_.LastKey(), key);

    // Neither yes nor no: the question is asked again and "n" answers it.
    terminal_.Press(key);
    // If the first key were taken as an answer, this "n" would still be in the terminal at the
    // check below.
    terminal_.Press(Key('n'));
    EXPECT_FALSE(console_.AskYesNo(12, 40)) << bytes;
    EXPECT_EQ(terminal_.keys_left(), 0u) << bytes;
  }
}

TEST_F(ConsoleTest, InputLineEchoesAndEndsOnTheNextRow) {
  terminal_.Type("Ann\r");
  console_.PrintAt("Name: ", kLightGreyOnBlack, 5, 10);
  // The line keeps the case it was typed in, unlike a key from WaitKey, and leaves out the Enter
  // that ended it.
  EXPECT_EQ(console_.InputLine(), "Ann");
  EXPECT_EQ(Cells(console_.screen(), 5, 10, 19), "Name: Ann ");
  EXPECT_EQ(console_.screen().cursor_row(), 6);
  EXPECT_EQ(console_.screen().cursor_column(), 1);
}

TEST_F(ConsoleTest, InputLineEditsWithBackspaceAndTakesOnlyPrintableKeys) {
  terminal_.Press(kBackspaceKey);  // nothing to take back yet
  terminal_.Type("abx");
  terminal_.Press(kBackspaceKey);
  terminal_.Press(ExtendedKey(75));
  // The extended key, Tab and Escape come between "ab" and "c": they must add nothing to the line
  // and move nothing on the screen, or "c" would not land in column 3.
  terminal_.Press(Key('\t'));
  terminal_.Press(kEscapeKey);
  terminal_.Type("c\r");
  console_.PrintAt("", kLightGreyOnBlack, 5, 1);
  EXPECT_EQ(console_.InputLine(), "abc");
  EXPECT_EQ(Cells(console_.screen(), 5, 1, 5), "abc  ");
}

TEST_F(ConsoleTest, InputLineTakesLongLinesAcrossTheRowEnd) {
  const std::string name(40, 'N');
  terminal_.Type(name);
  terminal_.Press(kBackspaceKey);
  terminal_.Type("Z\r");
  console_.PrintAt("", kLightGreyOnBlack, 7, 60);
  // From column 60, 21 of the 40 letters fit on row 7 and 19 go to row 8. Backspace takes the last
  // one back and "Z" takes its place, after 18 letters on row 8.
  EXPECT_EQ(console_.InputLine(), name.substr(0, 39) + "Z");
  EXPECT_EQ(Cells(console_.screen(), 7, 60, 80), std::string(21, 'N'));
  EXPECT_EQ(Cells(console_.screen(), 8, 1, 20), std::string(18, 'N') + "Z ");
  EXPECT_EQ(console_.screen().cursor_row(), 9);
  EXPECT_EQ(console_.screen().cursor_column(), 1);
}

TEST_F(ConsoleTest, InputLineBackspaceCrossesBackOverTheRowEnd) {
  terminal_.Type("abc");
  terminal_.Press(kBackspaceKey);
  terminal_.Press(kBackspaceKey);
  terminal_.Type("Z\r");
  // "a" and "b" fill columns 79 and 80 and "c" wraps to row 8. The second backspace has to return
  // to row 7 to take back "b".
  console_.PrintAt("", kLightGreyOnBlack, 7, 79);
  EXPECT_EQ(console_.InputLine(), "aZ");
  EXPECT_EQ(Cells(console_.screen(), 7, 79, 80), "aZ");
  EXPECT_EQ(console_.screen().At(8, 1).character, ' ');
}

TEST_F(ConsoleTest, InputLineBackspaceAfterTheBottomRowScrolled) {
  terminal_.Type("abc");
  terminal_.Press(kBackspaceKey);
  terminal_.Press(kBackspaceKey);
  terminal_.Type("Z\r");
  console_.PrintAt("", kLightGreyOnBlack, 25, 79);
  EXPECT_EQ(console_.InputLine(), "aZ");
  // "c" scrolled the screen, so "b" was taken back on row 24.
  EXPECT_EQ(Cells(console_.screen(), 24, 79, 80), "aZ");
  EXPECT_EQ(console_.screen().At(25, 1).character, ' ');
  // Enter moves from row 24 to row 25, so the screen does not scroll a second time.
  EXPECT_EQ(console_.screen().cursor_row(), 25);
  EXPECT_EQ(console_.screen().cursor_column(), 1);
}

TEST_F(ConsoleTest, TabToWritesBlanksOrGoesToTheNextRow) {
  console_.PrintAt("ab", Colours{2, 1}, 3, 1);
  // The cursor is on column 3 after "ab", so seven blanks fill columns 3 to 9.
  console_.TabTo(10);
  EXPECT_EQ(console_.screen().cursor_column(), 10);
  EXPECT_EQ(console_.screen().At(3, 9).colours, (Colours{2, 1}));  // blanks in the current colours
  console_.WriteText("x");
  EXPECT_EQ(Cells(console_.screen(), 3, 1, 10), "ab       x");
  // The "x" left the cursor on column 11, past 5, so the tab goes to column 5 of the next row.
  console_.TabTo(5);
  EXPECT_EQ(console_.screen().cursor_row(), 4);
  EXPECT_EQ(console_.screen().cursor_column(), 5);
  console_.TabTo(5);  // already there: nothing happens
  EXPECT_EQ(console_.screen().cursor_row(), 4);
  EXPECT_EQ(console_.screen().cursor_column(), 5);
}

TEST_F(ConsoleTest, TextWrapsPastColumnEightyAndScrollsPastRowTwentyFive) {
  console_.PrintAt("ABCD", kLightGreyOnBlack, 2, 79);
  EXPECT_EQ(Cells(console_.screen(), 2, 79, 80), "AB");
  EXPECT_EQ(Cells(console_.screen(), 3, 1, 2), "CD");

  console_.PrintAt("top", kLightGreyOnBlack, 1, 1);
  console_.PrintAt("last", kLightGreyOnBlack, 25, 1);
  // The empty text writes nothing; the line break alone, on the last row, scrolls the screen.
  console_.WriteLine("");
  EXPECT_EQ(Cells(console_.screen(), 24, 1, 4), "last");
  // Every row moved up one: "top" is gone, row 2 is row 1.
  EXPECT_EQ(Cells(console_.screen(), 1, 1, 3), "   ");
  EXPECT_EQ(Cells(console_.screen(), 1, 79, 80), "AB");
  EXPECT_EQ(Cells(console_.screen(), 2, 1, 2), "CD");
  EXPECT_EQ(console_.screen().cursor_row(), 25);
  EXPECT_EQ(console_.screen().cursor_column(), 1);
}

TEST_F(ConsoleTest, ExactlyFullRowBreaksOnce) {
  console_.PrintAt("", kLightGreyOnBlack, 4, 1);
  // The text ends exactly at column 80. The full row and WriteLine's own break must together count
  // as one break: row 5, not row 6.
  console_.WriteLine(std::string(80, '='));
  EXPECT_EQ(console_.screen().cursor_row(), 5);
  console_.WriteText("x");
  EXPECT_EQ(console_.screen().At(5, 1).character, 'x');
}

TEST_F(ConsoleTest, ClearScreenUsesTheCurrentBackground) {
  console_.PrintAt("x", Colours{14, 1}, 10, 10);
  console_.ClearScreen();
  for (int row = 1; row <= 25; ++row) {
    // The colours were set by printing a single cell; the clear gives their background to the
    // whole screen.
    EXPECT_EQ(testing::RowBackgrounds(console_.screen(), row), std::string(80, '1'));
    EXPECT_EQ(testing::RowText(console_.screen(), row), std::string(80, ' '));
  }
  EXPECT_EQ(console_.screen().cursor_row(), 1);
  EXPECT_EQ(console_.screen().cursor_column(), 1);
  // Clearing leaves the current colours as they were, foreground included.
  console_.WriteText("y");
  EXPECT_EQ(console_.screen().At(1, 1).colours, (Colours{14, 1}));
}

TEST_F(ConsoleTest, PrintLineAndMoveCursor) {
  console_.PrintLine("one", kCyanOnBlack);
  EXPECT_EQ(console_.screen().cursor_row(), 2);
  EXPECT_EQ(console_.screen().cursor_column(), 1);
  console_.WriteText("two");  // in PrintLine's colours
  EXPECT_EQ(console_.screen().At(2, 1).colours, (Colours{3, 0}));
  // With a row alone, the column stays: "two" ended on column 3, so the cursor is on 4.
  console_.MoveCursor(7);
  EXPECT_EQ(console_.screen().cursor_row(), 7);
  EXPECT_EQ(console_.screen().cursor_column(), 4);
  console_.MoveCursor(9, 30);
  EXPECT_EQ(console_.screen().cursor_row(), 9);
  EXPECT_EQ(console_.screen().cursor_column(), 30);
}

TEST_F(ConsoleTest, ColoursStartAsLightGreyOnBlack) {
  console_.WriteText("x");
  EXPECT_EQ(console_.screen().At(1, 1).colours, (Colours{7, 0}));
}

TEST_F(ConsoleTest, WaitsPresentTheScreenFirst) {
  terminal_.Type("k");
  console_.PrintAt("shown", kLightGreyOnBlack, 1, 1);
  console_.WaitKey();
  // This looks at what the terminal was given, not at the console's own screen, which would hold
  // the text even if it had never been presented.
  EXPECT_EQ(Cells(terminal_.presented(), 1, 1, 5), "shown");
}

TEST_F(ConsoleTest, EndOfInputFailsTheWait) {
  try {
    console_.WaitKey();
    // Reached only if WaitKey returns without a key to give. RunTurnSteps relies on this same
    // error value to tell that the scripted keys ran out.
    FAIL() << "no key can come";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kDeviceIoError);
  }
}

}  // namespace
}  // namespace kubo
