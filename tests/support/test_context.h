// A run's services and the step loop's state for tests: a scripted terminal on a
// virtual clock, a random source that counts its seeding and returns chosen values, a
// fixed date, a fresh game directory and its file layer, built on the file system the
// test chooses. And another game of that kind over a console and sources a test has
// already, on a directory of its choosing.
#ifndef KUBO_TESTS_SUPPORT_TEST_CONTEXT_H_
#define KUBO_TESTS_SUPPORT_TEST_CONTEXT_H_

#include <string>
#include <utility>

#include "core/clock.h"
#include "core/date_source.h"
#include "core/random_source.h"
#include "files/file_layer.h"
#include "files/file_system.h"
#include "flow/flow_state.h"
#include "flow/services.h"
#include "support/fixed_date.h"
#include "support/scripted_random.h"
#include "support/scripted_terminal.h"
#include "support/temp_directory.h"
#include "terminal/console.h"

namespace kubo::testing {

struct TestContext {
  // The file layer works through `file_system` and times the wait for the lock on
  // `lock_clock`, the test's virtual clock when none is given. Start-up reads the
  // configuration file KUBOLAN.CFG.
  explicit TestContext(FileSystem& file_system = DefaultFileSystem(), Clock* lock_clock = nullptr)
      : files(dir.path(), file_system, lock_clock != nullptr ? *lock_clock : clock) {
    flow.run.arguments = {"KUBOLAN.CFG"};
  }

  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  Console console{terminal, clock};
  ScriptedRandom random;  // returns the queued values in order and counts its seeding
  FixedDate dates;
  TempDirectory dir;
  FileLayer files;
  Services services{console, random, dates, files};
  FlowState flow{services};

  const Screen& screen() const { return console.screen(); }
};

// A game over `console`, `random` and `dates` on the game directory `directory_in`: a
// second game of a test's directory, or one in a directory of its own; the file layer
// as TestContext's, its lock's wait timed on the console's clock when no other is given.
struct TestGame {
  TestGame(Console& console, RandomSource& random, DateSource& dates, std::string directory_in,
           FileSystem& file_system = DefaultFileSystem(), Clock* lock_clock = nullptr)
      : directory(std::move(directory_in)),
        files(directory, file_system, lock_clock != nullptr ? *lock_clock : console.clock()),
        services{console, random, dates, files},
        flow(services) {
    flow.run.arguments = {"KUBOLAN.CFG"};
  }

  std::string directory;
  FileLayer files;
  Services services;
  FlowState flow;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_TEST_CONTEXT_H_
