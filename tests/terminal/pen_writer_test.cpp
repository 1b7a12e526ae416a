// The pen's changes and what they cost: colours joined into one sequence, sgr0 where
// an attribute goes off, a blank's background carrying the next foreground, the
// terminal's own colours only through sgr0.
#include "terminal/pen_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_caps.h"

namespace kubo {
namespace {

TEST(PenWriterTest, EachChangeIsOneSequenceAndCostsItsBytes) {
  const PenWriter writer(testing::TmuxLikeCaps(), /*utf8=*/true);
  struct Case {
    const char* name;
    Pen pen;
    Shown shown;
    int hint;
    std::string expected;
  };
  const Pen black_grey{7, 0, 0, 0, 0};
  const Case cases[] = {
      {"nothing to change", black_grey, Shown{'x', 7, 0}, -1, ""},
      {"a blank on the same background", black_grey, Shown{' ', kAnyForeground, 0}, 4, ""},
      {"foreground and background joined", black_grey, Shown{'x', 1, 4}, -1, "\x1b[34;41m"},
      {"blink on", black_grey, Shown{'x', 7 + kBlinkBit, 0}, -1, "\x1b[5m"},
      {"blink off takes sgr0 and the colours again", Pen{7, 0, 0, 1, 0}, Shown{'x', 7, 0}, -1,
       "\x0f\x1b[0;37;40m"},
      {"a blank's background carries the next foreground", black_grey,
       Shown{' ', kAnyForeground, 7}, 0, "\x1b[30;47m"},
      {"the terminal's own colours only through sgr0", black_grey,
       Shown{' ', kAnyForeground, kDefaultBackground}, -1, "\x1b[m\x0f"},
  };
  for (const Case& c : cases) {
    std::string out;
    FrameBytes bytes(out);
    Pen pen = c.pen;
    EXPECT_EQ(writer.Cost(c.pen, c.shown, false, c.hint), c.expected.size()) << c.name;
    writer.Change(bytes, pen, c.shown, false, c.hint);
    EXPECT_EQ(out, c.expected) << c.name;
    // Once changed, the pen writes the cell as it is.
    EXPECT_EQ(writer.Cost(pen, c.shown, false), 0u) << c.name;
  }
}

TEST(PenWriterTest, ThePenAfterAClearIsKnown) {
  const PenWriter writer(testing::TmuxLikeCaps(), /*utf8=*/true);
  EXPECT_EQ(writer.ResetTo(kDefaultBackground), "\x1b[m\x0f");
  EXPECT_EQ(writer.ResetTo(7), "\x0f\x1b[0;47m");
  // A blank in the terminal's own colours needs nothing after the reset.
  EXPECT_EQ(writer.Cost(writer.PenAfterReset(kDefaultBackground),
                        Shown{' ', kAnyForeground, kDefaultBackground}, std::nullopt),
            0u);
}

// Two attribute sequences as the pen joins them.
std::string Joined(const std::string& first, const std::string& second) {
  const PenWriter::Code a = PenWriter::MakeCode(first);
  const PenWriter::Code b = PenWriter::MakeCode(second);
  const PenWriter::Code* const codes[2] = {&a, &b};
  std::string out;
  FrameBytes bytes(out);
  PenWriter::AddJoined(bytes, codes, 2);
  return out;
}

TEST(PenWriterTest, CodesJoinTheirParametersAndKeepOtherBytesFirst) {
  EXPECT_EQ(Joined("\x1b[34m", "\x1b[41m"), "\x1b[34;41m");
  EXPECT_EQ(Joined("\x1b[m\x0f", "\x1b[1m"), "\x0f\x1b[0;1m");
  EXPECT_EQ(Joined("", "\x1b[1m"), "\x1b[1m");
  // A form that is not one "ESC [ ... m" stays as it is.
  EXPECT_EQ(Joined("\x1b[1m", "\x1b[3%dm"), "\x1b[1m\x1b[3%dm");
  EXPECT_EQ(Joined("\x1b[1m\x1b[2m", "\x1b[3m"), "\x1b[1m\x1b[2m\x1b[3m");
}

}  // namespace
}  // namespace kubo
