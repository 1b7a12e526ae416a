// A program context for tests: a scripted terminal on a virtual clock, a random
// source that counts its seeding and returns chosen values, a fixed date and a fresh
// game directory.
#ifndef KUBO_TESTS_SUPPORT_TEST_CONTEXT_H_
#define KUBO_TESTS_SUPPORT_TEST_CONTEXT_H_

#include <deque>

#include "console/console.h"
#include "console/date_source.h"
#include "console/random_source.h"
#include "flow/program_context.h"
#include "support/scripted_terminal.h"
#include "support/temp_directory.h"

namespace kubo::testing {

// Returns the queued values in order (0 when none is left) and counts its seeding.
class QueuedRandom : public RandomSource {
 public:
  void SeedFromTimeOfDay() override { ++seeds; }
  double Next() override {
    if (values.empty()) return 0;
    const double value = values.front();
    values.pop_front();
    return value;
  }
  std::deque<double> values;
  int seeds = 0;
};

class FixedDate : public DateSource {
 public:
  Date Today() override { return today; }
  Date today{1991, 5, 5};
};

// Everything a step needs, with files in a temporary directory.
struct TestContext {
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  Console console{terminal, clock};
  QueuedRandom random;
  FixedDate dates;
  TempDirectory dir;
  ProgramContext ctx{console, random, dates, dir.path()};
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_TEST_CONTEXT_H_
