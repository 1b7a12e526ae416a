// The key decoder fed byte sequences at chosen times.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/key_printer.h"
#include "support/test_caps.h"

namespace kubo {
namespace {

// Bytes arriving at a time.
struct Chunk {
  // May hold part of a sequence, several keys or both, since a read from a terminal can end
  // anywhere.
  std::string bytes;
  // Milliseconds on the test's own clock. Chunks that leave it out arrive at 0, so their bytes
  // count as coming together.
  int64_t at_ms = 0;
};

// One row of a decoding table. Where tick_ms is empty no time passes after the last chunk, so
// bytes the decoder still holds then give no key.
struct Case {
  const char* name;
  std::vector<Chunk> input;
  std::optional<int64_t> tick_ms;  // time passes until then without input
  std::vector<Key> expected;
};

// Runs one case through a decoder of its own, so nothing held or remembered leaks into the next.
// Finish is not called: a case that ends in a held escape must set tick_ms to see its key. It
// reads neither name nor expected, which lets other tests pass those empty.
std::vector<Key> Decode(const Case& c) {
  KeyDecoder decoder(testing::TmuxLikeCaps());
  KeyQueue keys;
  // Feed takes the time too, because a late chunk by itself settles what was held: an escape at 0
  // and an "x" at 50 are two keys without a Tick, while an "x" at 49 makes Alt+X.
  for (const Chunk& chunk : c.input) decoder.Feed(chunk.bytes, chunk.at_ms, keys);
  if (c.tick_ms) decoder.Tick(*c.tick_ms, keys);
  return std::vector<Key>(keys.begin(), keys.end());
}

// The numbers are the PC's scan codes, which is how the game sees keys that have no character.
const Key kUp = ExtendedKey(72);
const Key kDown = ExtendedKey(80);
const Key kLeft = ExtendedKey(75);
const Key kRight = ExtendedKey(77);
const Key kHome = ExtendedKey(71);
const Key kEnd = ExtendedKey(79);
const Key kNone = ExtendedKey(0);  // a key the PC had no code for

// The timed cases pin the wait at 50 ms with its end included: an escape fed at 100 is still held
// at 149 and becomes a key at 150. Bytes that break off a sequence are not lost: ESC [ 1 CR gives
// one key for the broken part and then Enter, as CR is read afresh.
TEST(KeyDecoderTest, DecodesEveryForm) {
  // Some literals are split or given a length on purpose. A hex escape takes in as many hex digits
  // as follow, so "\xc3" and "a" must be separate literals, and the string with a NUL needs its
  // length of 3 or it would end after the "a". The overlong case, e0 81 81, would come out as
  // 0x41, the letter A, if its bits were simply put together: (1 << 6) + 1 = 65. It must give one
  // key without a code instead.
  const Case cases[] = {
      {"letters and digits", {{"aZ5 "}}, {}, {Key('a'), Key('Z'), Key('5'), Key(' ')}},
      {"arrows, CSI form", {{"\x1b[A\x1b[B\x1b[D\x1b[C"}}, {}, {kUp, kDown, kLeft, kRight}},
      {"arrows, SS3 form", {{"\x1bOA\x1bOB\x1bOD\x1bOC"}}, {}, {kUp, kDown, kLeft, kRight}},
      {"home and end, tmux", {{"\x1b[1~\x1b[4~"}}, {}, {kHome, kEnd}},
      {"home and end, xterm", {{"\x1b[H\x1b[F\x1bOH\x1bOF"}}, {}, {kHome, kEnd, kHome, kEnd}},
      {"editing keys",
       {{"\x1b[5~\x1b[6~\x1b[2~\x1b[3~"}},
       {},
       {ExtendedKey(73), ExtendedKey(81), ExtendedKey(82), ExtendedKey(83)}},
      {"F1 to F4",
       {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}},
       {},
       {ExtendedKey(59), ExtendedKey(60), ExtendedKey(61), ExtendedKey(62)}},
      {"F1 to F4, old xterm form", {{"\x1b[11~\x1b[14~"}}, {}, {ExtendedKey(59), ExtendedKey(62)}},
      {"F1 and F5, Linux console", {{"\x1b[[A\x1b[[E"}}, {}, {ExtendedKey(59), ExtendedKey(63)}},
      {"F5 to F12",
       {{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"}},
       {},
       {ExtendedKey(63), ExtendedKey(64), ExtendedKey(65), ExtendedKey(66), ExtendedKey(67),
        ExtendedKey(68), ExtendedKey(133), ExtendedKey(134)}},
      {"shift-tab", {{"\x1b[Z"}}, {}, {ExtendedKey(15)}},
      {"enter as CR", {{"\r"}}, {}, {kEnterKey}},
      {"enter as LF", {{"\n"}}, {}, {kEnterKey}},
      {"CR LF from a pipe is one enter", {{"\r\n"}}, {}, {kEnterKey}},
      {"CR LF split over two reads", {{"a\r", 0}, {"\nb", 5}}, {}, {Key('a'), kEnterKey, Key('b')}},
      {"two lines", {{"x\r\ny\r\n"}}, {}, {Key('x'), kEnterKey, Key('y'), kEnterKey}},
      {"two enters", {{"\r\r"}}, {}, {kEnterKey, kEnterKey}},
      {"LF LF", {{"\n\n"}}, {}, {kEnterKey, kEnterKey}},
      {"keypad enter", {{"\x1bOM"}}, {}, {kEnterKey}},
      {"backspace forms", {{"\x7f\b"}}, {}, {kBackspaceKey, kBackspaceKey}},
      {"tab and control letters pass", {{"\t\x01\x1a"}}, {}, {Key('\t'), Key('\x01'), Key('\x1a')}},
      {"NUL is dropped", {{std::string("a\0b", 3)}}, {}, {Key('a'), Key('b')}},
      {"lone escape waits", {{"\x1b", 100}}, 149, {}},
      {"lone escape after 50 ms", {{"\x1b", 100}}, 150, {kEscapeKey}},
      {"escape then the rest of a sequence soon after", {{"\x1b", 0}, {"[A", 10}}, 70, {kUp}},
      {"escape then the rest of a sequence in pieces",
       {{"\x1b[", 0}, {"2", 5}, {"4~", 9}},
       {},
       {ExtendedKey(134)}},
      {"escape then a letter soon after is Alt", {{"\x1b", 0}, {"x", 49}}, {}, {ExtendedKey(45)}},
      {"escape then a letter too late is two keys",
       {{"\x1b", 0}, {"x", 50}},
       {},
       {kEscapeKey, Key('x')}},
      {"Alt with other keys has scan code 0",
       {{"\x1b-\x1b+\x1b.\x1b/\x1b*\x1b\r\x1b\t\x1b\x7f\x1b\b\x1b \x1b\x01"}},
       {},
       {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}},
      {"Alt+Enter from a pipe is one key", {{"\x1b\r\nq"}}, {}, {kNone, Key('q')}},
      {"Alt with a character beyond ASCII", {{"\x1b\xc3\xa9q"}}, {}, {kNone, Key('q')}},
      {"Alt with a character split over reads", {{"\x1b\xc3", 0}, {"\xa9", 5}}, {}, {kNone}},
      {"Alt+[ alone", {{"\x1b[", 0}}, 50, {kNone}},
      {"Alt+O alone", {{"\x1bO", 0}}, 50, {ExtendedKey(24)}},
      {"Alt+O then a key that cannot go on a sequence",
       {{"\x1bO\r"}},
       {},
       {ExtendedKey(24), kEnterKey}},
      {"two escapes are Alt+Escape", {{"\x1b\x1b", 0}}, 50, {kNone}},
      {"two escapes wait for a sequence", {{"\x1b\x1b", 0}}, 49, {}},
      {"three escapes", {{"\x1b\x1b\x1b", 0}}, 50, {kNone, kEscapeKey}},
      {"Alt+Escape then a letter", {{"\x1b\x1bq"}}, {}, {kNone, Key('q')}},
      {"escape before a sequence is Alt with its key",
       {{"\x1b\x1b[A\x1b\x1bOB\x1b\x1b[5~\x1b\x1b[[A\x1b\x1b[1;5Cq"}},
       {},
       {kNone, kNone, kNone, kNone, kNone, Key('q')}},
      {"escape before a sequence in pieces", {{"\x1b\x1b", 0}, {"[", 5}, {"A", 9}}, {}, {kNone}},
      {"escape before an unfinished sequence", {{"\x1b\x1b[1", 0}}, 50, {kNone}},
      {"unknown sequences are keys, never letters",
       {{"\x1b[1;5C\x1b[1;2A\x1b[1;5H\x1b[E\x1b[Gq"}},
       {},
       {kNone, kNone, kNone, kNone, kNone, Key('q')}},
      {"unknown bracketed form", {{"\x1b[200~z\x1b[201~"}}, {}, {kNone, Key('z'), kNone}},
      {"unknown SS3", {{"\x1bOZq\x1bO5Cr"}}, {}, {kNone, Key('q'), kNone, Key('r')}},
      {"number pad in keypad mode gives its characters",
       {{"\x1bOp\x1bOy\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo\x1bOM"}},
       {},
       {Key('0'), Key('9'), Key('.'), Key('+'), Key('-'), Key('*'), Key('/'), kEnterKey}},
      {"keypad centre", {{"\x1b[E\x1bOE\x1b[Gq"}}, {}, {kNone, kNone, kNone, Key('q')}},
      {"broken sequence is a key, the rest is read anew", {{"\x1b[1\r"}}, {}, {kNone, kEnterKey}},
      {"unfinished sequence after the wait", {{"\x1b[12", 0}}, 60, {kNone}},
      {"keys around a sequence", {{"a\x1b[Bb"}}, {}, {Key('a'), kDown, Key('b')}},
      {"UTF-8 to code page 437",
       {{"\xc3\xa9\xe2\x96\x88\xc3\x87"}},
       {},
       {Key('\x82'), Key('\xdb'), Key('\x80')}},
      {"UTF-8 split over reads", {{"\xe2\x96", 0}, {"\xa0", 3}}, {}, {Key('\xfe')}},
      {"UTF-8 the code page lacks",
       {{"\xe2\x82\xac"
         "a"}},
       {},
       {kNone, Key('a')}},
      {"stray continuation byte",
       {{"\x80"
         "a"}},
       {},
       {kNone, Key('a')}},
      {"cut UTF-8",
       {{"\xc3"
         "a"}},
       {},
       {kNone, Key('a')}},
      {"overlong UTF-8 is no letter", {{"\xe0\x81\x81"}}, {}, {kNone}},
      {"cut UTF-8 at the end after the wait", {{"\xe2\x96", 0}}, 50, {kNone}},
  };
  // The name is printed with a failure, since the compared keys alone would not tell which row
  // went wrong.
  for (const Case& c : cases) EXPECT_EQ(Decode(c), c.expected) << c.name;
}

TEST(KeyDecoderTest, AltWithLettersAndDigitsGivesTheirScanCodes) {
  // Alt+A to Alt+Z, then Alt+1 to Alt+9 and Alt+0 (ESC O waits, as it may begin a
  // sequence, so each is given the wait).
  const uint8_t letters[] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  // Zero stands last, as on the keyboard's top row, so that the codes rise by one along the
  // string.
  const std::string digits = "1234567890";
  // Indexed by place in the alphabet, as the scan codes follow the rows of the keyboard: a is 30
  // but q, at index 16, is 16. Both cases of a letter must give the same code.
  for (int i = 0; i < 26; ++i) {
    for (const char letter : {static_cast<char>('a' + i), static_cast<char>('A' + i)}) {
      // The escape is made a std::string first, because adding a char to a bare literal would move
      // a pointer instead of joining the two. The chunk arrives at 0, so the tick at 50 is just
      // enough to release ESC O.
      EXPECT_EQ(Decode({"", {{std::string("\x1b") + letter}}, 50, {}}),
                std::vector<Key>{ExtendedKey(letters[i])})
          << letter;
    }
  }
  for (int i = 0; i < 10; ++i) {
    // Index 0 is the digit 1 with code 120, and index 9 is the digit 0 with code 129.
    EXPECT_EQ(Decode({"", {{std::string("\x1b") + digits[i]}}, 50, {}}),
              std::vector<Key>{ExtendedKey(static_cast<uint8_t>(120 + i))})
        << digits[i];
  }
}

// A caller that sleeps until input comes needs this time to know when to wake and call Tick. It is
// empty when nothing is held, so such a caller may then sleep without a limit.
TEST(KeyDecoderTest, DeadlineWhileBytesAreHeld) {
  KeyDecoder decoder(testing::TmuxLikeCaps());
  KeyQueue keys;
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  decoder.Feed("\x1b", 1000, keys);
  EXPECT_EQ(decoder.Deadline(), 1000 + KeyDecoder::kEscapeWaitMs);
  // 20 ms later is still inside the wait, so these bytes complete the held escape into one arrow
  // key and there is nothing left to wait for.
  decoder.Feed("[A", 1020, keys);
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  EXPECT_EQ(keys, KeyQueue{kUp});
}

// No time passes here: Finish alone must turn the held escape into its key, since no more bytes
// can come to make it a sequence.
TEST(KeyDecoderTest, EndOfInputSettlesWhatIsHeld) {
  KeyDecoder decoder(testing::TmuxLikeCaps());
  KeyQueue keys;
  decoder.Feed("a\x1b", 0, keys);
  decoder.Finish(keys);
  EXPECT_EQ(keys, (KeyQueue{Key('a'), kEscapeKey}));
}

// The same ESC [ A that is the up arrow elsewhere must give F1 here, so the terminal's own
// description has to win over the built-in forms.
TEST(KeyDecoderTest, TerminalKeyStringsComeFirst) {
  TerminfoCaps caps = testing::TmuxLikeCaps();
  // A terminal whose F1 is what others send for the up arrow, and whose Backspace
  // is a sequence.
  caps.keys = {{"\x1b[A", 59}};
  // Sequences of this shape with a number the decoder does not know give a key without a code, so
  // Backspace can only come from this entry.
  caps.kbs = "\x1b[9~";
  KeyDecoder decoder(caps);
  KeyQueue keys;
  decoder.Feed("\x1b[A\x1b[9~", 0, keys);
  EXPECT_EQ(keys, (KeyQueue{ExtendedKey(59), kBackspaceKey}));
}

// The terminal's answers to the program's question, among keys typed meanwhile.
TEST(KeyDecoderTest, AnswersAreToldFromKeysWhereverTheyCome) {
  using Kind = TerminalAnswer::Kind;
  // The answer's text is what stands between ">|" and the closing ESC \, here XTerm(379).
  const std::string version = "\x1bP>|XTerm(379)\x1b\\";
  // Of this one the text keeps the question mark but drops the ESC [ before it and the final c,
  // giving ?62;22.
  const std::string attributes = "\x1b[?62;22c";
  struct AnswerCase {
    const char* name;
    std::vector<Chunk> input;
    std::optional<int64_t> tick_ms;
    std::vector<Key> keys;
    // Each is its kind, its text and the time of the chunk that completed it: the name split over
    // chunks at 0, 5, 7 and 9 is dated 9.
    std::vector<TerminalAnswer> answers;
  };
  // ESC P is both Alt+P and the start of a version answer, so the byte after it decides: ">" goes
  // on with the answer, "x" makes it Alt+P and x, and silence for 50 ms makes it Alt+P. Once an
  // answer has clearly begun, a cut or broken one is dropped whole, so that its letters do not
  // reach the game as keys.
  const AnswerCase cases[] = {
      {"both answers alone",
       {{version + attributes, 40}},
       {},
       {},
       {{Kind::kVersion, "XTerm(379)", 40}, {Kind::kAttributes, "?62;22", 40}}},
      {"keys before, between and after them keep their order",
       {{"ab" + version + "c", 10}, {"d" + attributes + "\x1b[A", 30}},
       {},
       {Key('a'), Key('b'), Key('c'), Key('d'), kUp},
       {{Kind::kVersion, "XTerm(379)", 10}, {Kind::kAttributes, "?62;22", 30}}},
      {"an answer split over reads",
       {{"\x1bP", 0}, {">|kitty(0.", 5}, {"26.5)\x1b", 7}, {"\\x", 9}},
       {},
       {Key('x')},
       {{Kind::kVersion, "kitty(0.26.5)", 9}}},
      {"late answers too",
       {{"q", 0}, {attributes, 5000}},
       {},
       {Key('q')},
       {{Kind::kAttributes, "?62;22", 5000}}},
      {"an answer cut short by the wait is thrown away",
       {{"\x1bP>|XTer", 0}, {"m", 60}},
       {},
       {Key('m')},
       {}},
      {"cut attributes too", {{"\x1b[?62;", 0}}, 50, {}, {}},
      {"an answer broken by a control byte", {{"\x1bP>|XT\rz", 0}}, {}, {kEnterKey, Key('z')}, {}},
      {"Alt+P is still a key", {{"\x1bP", 0}}, 50, {ExtendedKey(25)}, {}},
      {"Alt+P and then other keys", {{"\x1bPx", 0}}, {}, {ExtendedKey(25), Key('x')}, {}},
      {"other sequences are still keys", {{"\x1b[?1;2R", 0}}, {}, {ExtendedKey(0)}, {}},
  };
  for (const AnswerCase& c : cases) {
    KeyDecoder decoder(testing::TmuxLikeCaps());
    // Has to come before the first Feed, as without it the same bytes are decoded as keys.
    decoder.ExpectAnswers();
    KeyQueue keys;
    for (const Chunk& chunk : c.input) decoder.Feed(chunk.bytes, chunk.at_ms, keys);
    if (c.tick_ms) decoder.Tick(*c.tick_ms, keys);
    EXPECT_EQ(std::vector<Key>(keys.begin(), keys.end()), c.keys) << c.name;
    EXPECT_EQ(decoder.TakeAnswers(), c.answers) << c.name;
    // An answer that was completed, dropped or cut must leave nothing held, or a waiting caller
    // would be woken for it later.
    EXPECT_EQ(decoder.Deadline(), std::nullopt) << c.name;
  }
}

// Without ExpectAnswers the version splits into Alt+P, three characters and Alt with a backslash,
// which has no code. The attributes are one unknown sequence, which is the second key without a
// code.
TEST(KeyDecoderTest, AnswersAreKeysWhereNoneWereAskedFor) {
  KeyDecoder decoder(testing::TmuxLikeCaps());
  KeyQueue keys;
  decoder.Feed("\x1bP>|X\x1b\\\x1b[?1;2c", 0, keys);
  decoder.Finish(keys);
  EXPECT_EQ(keys, (KeyQueue{ExtendedKey(25), Key('>'), Key('|'), Key('X'), ExtendedKey(0),
                            ExtendedKey(0)}));
  EXPECT_TRUE(decoder.TakeAnswers().empty());
}

// 10000 letters come in pieces, and neither may the stored text grow with them nor may the surplus
// turn into keys.
TEST(KeyDecoderTest, AVeryLongNameIsThrownAwayAsItComes) {
  KeyDecoder decoder(testing::TmuxLikeCaps());
  decoder.ExpectAnswers();
  KeyQueue keys;
  decoder.Feed("\x1bP>|", 0, keys);
  // The pieces come 1 ms apart from 0 to 99, longer in all than the 50 ms wait. The answer
  // survives only if the wait is counted from the latest bytes and not from the first.
  for (int i = 0; i < 100; ++i) decoder.Feed(std::string(100, 'X'), i, keys);
  decoder.Feed("\x1b\\k", 100, keys);
  EXPECT_EQ(keys, KeyQueue{Key('k')});
  const std::vector<TerminalAnswer> answers = decoder.TakeAnswers();
  // An ASSERT, because the next line reads the first answer and must not run on an empty list.
  ASSERT_EQ(answers.size(), 1u);
  // The start of the name is kept, cut to the longest length, rather than the whole answer being
  // dropped.
  EXPECT_EQ(answers[0].text, std::string(KeyDecoder::kLongestAnswer, 'X'));
}

}  // namespace
}  // namespace kubo
