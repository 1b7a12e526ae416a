// Which terminals are asked about repeats, which names qualify, and the decision on
// the answers as they come, on their own times.
#include "terminal/repeat_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_caps.h"

namespace kubo {
namespace {

using Kind = TerminalAnswer::Kind;

// Checks three decisions in turn: whether a terminal type is worth asking, whether a version name
// qualifies, and when a running query starts repeats. The first two are tables run against plain
// functions. The third gives each row a fresh RepeatQuery, feeds it timed answers in order and
// compares every result of Take, then the final state, with the row.
TEST(RepeatQueryTest, OnlyXtermKinWithRepAndTypedKeysAreAsked) {
  const TerminfoCaps with_rep = testing::XtermLikeCaps();
  TerminfoCaps without_rep = with_rep;
  without_rep.rep.clear();  // as KUBOLAN_NO_REP_ECH leaves it, or an entry without it
  struct Case {
    const char* type;
    const TerminfoCaps* caps;
    bool keys_typed;
    bool asked;
  };
  // The refused rows each break one condition. "screen.xterm-256color" shows that containing
  // "xterm" is not enough.
  const Case cases[] = {
      {"xterm-256color", &with_rep, true, true},
      {"xterm", &with_rep, true, true},
      {"xterm-256color", &with_rep, false, false},
      {"xterm-256color", &without_rep, true, false},
      {"tmux-256color", &with_rep, true, false},
      {"screen", &with_rep, true, false},
      {"screen.xterm-256color", &with_rep, true, false},
      {"linux", &with_rep, true, false},
      {"vt100", &with_rep, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorthAskingForRepeats(c.type, *c.caps, c.keys_typed), c.asked)
        << c.type << (c.keys_typed ? "" : ", keys from a file")
        << (c.caps->rep.empty() ? ", no rep" : "");
  }
}

TEST(RepeatQueryTest, OnlyTerminalsKnownToRepeatAnyCharacterQualify) {
  for (const char* name : {"xterm.js(6.0.0)", "kitty(0.26.5)", "foot(1.13.1)", "foot"}) {
    EXPECT_TRUE(NamesARepeatOfAnyCharacter(name)) << name;
  }
  // "xterm.jsx(1)" begins with a name that qualifies and still fails, so a bare prefix match would
  // be wrong; "Kitty(1)" fails on its capital.
  for (const char* name : {"XTerm(379)", "tmux 3.3a", "xterm.jsx(1)", "Kitty(1)", "", "(kitty)"}) {
    EXPECT_FALSE(NamesARepeatOfAnyCharacter(name)) << name;
  }
}

TEST(RepeatQueryTest, TheDeviceAttributesDecideWithinTheirWait) {
  const TerminalAnswer js{Kind::kVersion, "xterm.js(6.0.0)", 20};
  const TerminalAnswer tmux{Kind::kVersion, "tmux 3.3a", 20};
  struct Case {
    const char* name;
    std::vector<TerminalAnswer> answers;
    std::vector<bool> starts;  // whether rep for every character starts with each
  };
  // The wait is judged on the time of the attributes: with a query made at 1000, 1100 still counts
  // and 1101 does not. The names carry 20 and count all the same.
  const Case cases[] = {
      {"named, then attributes in time", {js, {Kind::kAttributes, "?1;2c", 1040}}, {false, true}},
      {"at the last moment", {js, {Kind::kAttributes, "?1;2c", 1100}}, {false, true}},
      {"too late", {js, {Kind::kAttributes, "?1;2c", 1101}}, {false, false}},
      {"a terminal that does not qualify",
       {tmux, {Kind::kAttributes, "?1;2c", 1030}},
       {false, false}},
      {"no name before the attributes", {{Kind::kAttributes, "?62;22", 1030}, js}, {false, false}},
      {"a second answer changes nothing",
       {tmux, {Kind::kAttributes, "?1;2c", 1030}, js, {Kind::kAttributes, "?1;2c", 1040}},
       {false, false, false, false}},
      {"the last name before the attributes counts",
       {tmux, js, {Kind::kAttributes, "?1;2c", 1050}},
       {false, false, true}},
  };
  for (const Case& c : cases) {
    RepeatQuery query(1000);
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      EXPECT_EQ(query.Take(c.answers[i]), c.starts[i]) << c.name << ", answer " << i;
    }
    // The last expected value can stand for the final state because no row has an answer after the
    // one that starts repeats.
    EXPECT_EQ(query.repeats_any(), c.starts.back()) << c.name;
  }
}

}  // namespace
}  // namespace kubo
