// The glyph of each byte and which glyphs rep repeats, with the bytes of a repeat.
#include "terminal/glyph_table.h"

#include <gtest/gtest.h>

#include "support/test_caps.h"
#include "terminal/cp437.h"

namespace kubo {
namespace {

TEST(GlyphTableTest, OnlyAGlyphOfOneByteOutsideTheAlternateSetIsRepeated) {
  const TerminfoCaps caps = testing::XtermLikeCaps();
  const GlyphTable utf8(caps, true);
  const GlyphTable plain(caps, false);
  EXPECT_TRUE(utf8.Repeats(utf8.Of('-')));
  EXPECT_EQ(utf8.RepeatTail(20), "\x1b[19b");
  // A UTF-8 block is three bytes, which rep's one-byte character cannot carry.
  EXPECT_EQ(utf8.Of(kFullBlock).bytes, "\u2588");
  EXPECT_FALSE(utf8.Repeats(utf8.Of(kFullBlock)));
  // Through the alternate set it is one byte, but not the character it shows.
  EXPECT_TRUE(plain.Of(kFullBlock).alternate);
  EXPECT_FALSE(plain.Repeats(plain.Of(kFullBlock)));
  // A rep whose tail names the character is no repeat of the character before it.
  TerminfoCaps naming = caps;
  naming.rep = "\x1b[%p1%c;%p2%db";
  const GlyphTable named(naming, true);
  EXPECT_FALSE(named.Repeats(named.Of('-')));
  TerminfoCaps none = caps;
  none.rep.clear();
  EXPECT_FALSE(GlyphTable(none, true).Repeats(utf8.Of('-')));
}

TEST(GlyphTableTest, ATerminalThatRepeatsAnyCharacterRepeatsTheBlock) {
  const TerminfoCaps caps = testing::XtermLikeCaps();
  GlyphTable utf8(caps, true);
  utf8.SetRepeatsAnyCharacter(true);
  EXPECT_TRUE(utf8.Repeats(utf8.Of(kFullBlock)));
  EXPECT_TRUE(utf8.Repeats(utf8.Of('-')));
  EXPECT_EQ(utf8.RepeatTail(5), "\x1b[4b");
  // Still not through the alternate set, and not without rep.
  GlyphTable plain(caps, false);
  plain.SetRepeatsAnyCharacter(true);
  EXPECT_FALSE(plain.Repeats(plain.Of(kFullBlock)));
  TerminfoCaps none = caps;
  none.rep.clear();
  GlyphTable without(none, true);
  without.SetRepeatsAnyCharacter(true);
  EXPECT_FALSE(without.Repeats(without.Of(kFullBlock)));
}

}  // namespace
}  // namespace kubo
