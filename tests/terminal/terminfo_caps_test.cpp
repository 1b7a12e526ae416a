// Loading capabilities from this machine's terminfo database, and the locale check.
#include "terminal/terminfo_caps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "terminal/real_terminal.h"

namespace kubo {
namespace {

// Checks how terminfo entries are loaded, cleaned of padding and expanded, and how the locale is
// read. Tests that need a certain entry skip themselves where the database lacks it; the others
// work on literal capability strings or on a TerminfoCaps filled by hand. The locale test changes
// LC_ALL for the whole process and puts it back at the end.
TEST(TerminfoCapsTest, LoadsTheEntryOfAKnownTerminal) {
  const std::optional<TerminfoCaps> caps = TerminfoCaps::Load("tmux-256color");
  if (!caps) GTEST_SKIP() << "no tmux-256color entry in this terminfo database";
  // Positions are passed from 0 and the capability's %i adds one to each, so row 2, column 4
  // becomes 3;5.
  EXPECT_EQ(ExpandCap(caps->cup, 2, 4), "\x1b[3;5H");
  EXPECT_EQ(caps->colors, 256);
  EXPECT_TRUE(caps->auto_margins);
  // Colours 8 to 15 use the bright codes from 90 up: 12 gives 90 + 12 - 8 = 94.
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

TEST(TerminfoCapsTest, PaddingIsDroppedAndOtherTextKept) {
  // A number may have a decimal part, or start with the point, and may be followed by "*" or "/"
  // or both. Padding goes wherever it stands, not just at the end.
  const std::pair<std::string, std::string> cases[] = {
      {"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"},
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"\x1b[?5h$<200/>\x1b[?5l", "\x1b[?5h\x1b[?5l"},
      {"$<1.5*>\x1b[L$<.5/*>", "\x1b[L"},
      {"\x1b(0$<2>#$<4>", "\x1b(0#"},
      // Not padding: no number, no end, other characters inside.
      {"$<>", "$<>"},
      {"a$<5", "a$<5"},
      {"$<5x>", "$<5x>"},
      {"$5>", "$5>"},
      {"$", "$"},
      {"", ""},
  };
  for (const auto& [capability, expected] : cases) {
    EXPECT_EQ(StripPadding(capability), expected) << ::testing::PrintToString(capability);
  }
}

// vt100 and vt102 pad most sequences, vt220 its character set changes.
TEST(TerminfoCapsTest, LoadedCapabilitiesCarryNoPadding) {
  for (const char* type : {"vt100", "vt102", "vt220", "linux", "screen", "xterm-256color"}) {
    const std::optional<TerminfoCaps> caps = TerminfoCaps::Load(type);
    // The skip leaves the whole test, so one absent entry also drops the types after it and the
    // vt220 check below.
    if (!caps) GTEST_SKIP() << "no " << type << " entry in this terminfo database";
    for (const std::string* capability :
         {&caps->cup,   &caps->clear, &caps->sgr0,  &caps->bold,  &caps->blink, &caps->el,
          &caps->smacs, &caps->rmacs, &caps->enacs, &caps->cnorm, &caps->rmkx,  &caps->smkx,
          &caps->rmam,  &caps->smam,  &caps->smir,  &caps->rmir,  &caps->ich,   &caps->ich1,
          &caps->home,  &caps->hpa,   &caps->vpa,   &caps->cud,   &caps->cuu1,  &caps->cuu,
          &caps->cuf1,  &caps->cuf,   &caps->cub1,  &caps->cub,   &caps->ech,   &caps->rep}) {
      EXPECT_EQ(capability->find("$<"), std::string::npos)
          << type << ": " << ::testing::PrintToString(*capability);
    }
    EXPECT_EQ(ExpandCap(caps->cup, 24, 79), "\x1b[25;80H") << type;
  }
  EXPECT_EQ(TerminfoCaps::Load("vt220")->rmacs, "\x1b(B");
}

TEST(TerminfoCapsTest, ExpandedCapGivesWhatExpandCapGivesForEachValue) {
  // The sizes count values from 0: rows 0 to 24 and columns 0 to 79.
  const ExpandedCap cup("\x1b[%i%p1%d;%p2%dH", 25, 80);
  EXPECT_EQ(cup.Get(24, 79), "\x1b[25;80H");
  EXPECT_EQ(cup.Get(0, 0), ExpandCap("\x1b[%i%p1%d;%p2%dH", 0, 0));
  EXPECT_EQ(cup.Get(24, 79), "\x1b[25;80H");  // the kept expansion
  // Values beyond those counted are expanded too, each kept as its own.
  const std::string& far_row = cup.Get(30, 2);
  // far_row is still held by reference here, so expanding a second value beyond the counted ones
  // must neither overwrite nor move the first.
  const std::string& far_column = cup.Get(0, 90);
  EXPECT_EQ(far_row, "\x1b[31;3H");
  EXPECT_EQ(far_column, "\x1b[1;91H");
  EXPECT_EQ(cup.Get(1, 10), "\x1b[2;11H");
  const ExpandedCap lacking("", 80);
  EXPECT_TRUE(lacking.empty());
  EXPECT_EQ(lacking.Get(3), "");
}

TEST(TerminfoCapsTest, AcsCharacterReadsThePairs) {
  TerminfoCaps caps;
  // Read two characters at a time: "`" gives "`", "a" gives "1", "~" gives "q".
  caps.acsc = "``a1~q";
  EXPECT_EQ(caps.AcsCharacter('a'), '1');
  EXPECT_EQ(caps.AcsCharacter('~'), 'q');
  EXPECT_EQ(caps.AcsCharacter('0'), std::nullopt);
}

TEST(LocaleTest, TellsAUtf8LocaleFromThePlainOne) {
  const char* saved = std::getenv("LC_ALL");
  // Copied before the first setenv, which may invalidate the pointer getenv returned.
  const std::string previous = saved ? saved : "";
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_TRUE(LocaleUsesUtf8());
  setenv("LC_ALL", "C", 1);
  EXPECT_FALSE(LocaleUsesUtf8());
  // An unset variable has to be unset again, since setting it to "" would not be the same state.
  // The checks above are EXPECTs, so a failing one still reaches this.
  if (saved) {
    setenv("LC_ALL", previous.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace kubo
