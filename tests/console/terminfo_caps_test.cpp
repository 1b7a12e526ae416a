// Loading capabilities from this machine's terminfo database, and the locale check.
#include "console/terminfo_caps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/real_terminal.h"

namespace kubo {
namespace {

TEST(TerminfoCapsTest, LoadsTheEntryOfAKnownTerminal) {
  const std::optional<TerminfoCaps> caps = TerminfoCaps::Load("tmux-256color");
  if (!caps) GTEST_SKIP() << "no tmux-256color entry in this terminfo database";
  // The row and column passed in count from 0 while the terminal's sequence counts from 1, so 2
  // and 4 become 3 and 5.
  EXPECT_EQ(ExpandCap(caps->cup, 2, 4), "\x1b[3;5H");
  EXPECT_EQ(caps->colors, 256);
  EXPECT_TRUE(caps->auto_margins);
  // Colour 12 is bright colour 4, which this entry writes as 90 + 4 = 94.
  EXPECT_EQ(ExpandCap(caps->setaf, 12), "\x1b[94m");
  EXPECT_EQ(caps->AcsCharacter('0'), '0');
  bool has_f12 = false;
  for (const KeyString& key : caps->keys) has_f12 |= key.scan_code == 134;
  EXPECT_TRUE(has_f12);
  // Loading twice gives the same.
  EXPECT_EQ(TerminfoCaps::Load("tmux-256color")->cup, caps->cup);
}

TEST(TerminfoCapsTest, UnknownTerminalHasNoEntry) {
  EXPECT_EQ(TerminfoCaps::Load("no-such-terminal-kubo"), std::nullopt);
  EXPECT_EQ(TerminfoCaps::Load(""), std::nullopt);
}

TEST(TerminfoCapsTest, AcsCharacterReadsThePairs) {
  TerminfoCaps caps;
  // The string is read two characters at a time, the first being the key: a gives 1 and ~ gives q.
  // A character that heads no pair gives no value.
  caps.acsc = "``a1~q";
  EXPECT_EQ(caps.AcsCharacter('a'), '1');
  EXPECT_EQ(caps.AcsCharacter('~'), 'q');
  EXPECT_EQ(caps.AcsCharacter('0'), std::nullopt);
}

TEST(LocaleTest, TellsAUtf8LocaleFromThePlainOne) {
  const char* saved = std::getenv("LC_ALL");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string previous = saved ? saved : "";
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_TRUE(LocaleUsesUtf8());
  setenv("LC_ALL", "C", 1);
  EXPECT_FALSE(LocaleUsesUtf8());
  if (saved) {
    setenv("LC_ALL", previous.c_str(), 1);
  } else {
    // A variable that was unset is removed again, since an empty one is not the same state for
    // later tests.
    unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace kubo
