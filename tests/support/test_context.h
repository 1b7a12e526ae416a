// A program context for tests: a scripted terminal on a virtual clock, a random
// source that counts its seeding and returns chosen values, a fixed date and a fresh
// game directory.
#ifndef KUBO_TESTS_SUPPORT_TEST_CONTEXT_H_
#define KUBO_TESTS_SUPPORT_TEST_CONTEXT_H_

#include <deque>

#include "context/program_context.h"
#include "core/date_source.h"
#include "core/random_source.h"
#include "support/fixed_date.h"
#include "support/scripted_random.h"
#include "support/scripted_terminal.h"
#include "support/temp_directory.h"
#include "terminal/console.h"

namespace kubo::testing {

// Returns the queued values in order (0 when none is left) and counts its seeding.
struct TestContext {
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  Console console{terminal, clock};
  ScriptedRandom random;
  FixedDate dates;
  TempDirectory dir;
  ProgramContext ctx{console, random, dates, dir.path()};

  const Screen& screen() const { return console.screen(); }
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_TEST_CONTEXT_H_
