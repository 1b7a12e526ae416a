// The program context of a fuzz run: a scripted terminal on a virtual clock, a fixed
// date, a random source with chosen values, and the game directory in memory. One is
// made for every input, so nothing carries over from one input to the next.
#ifndef KUBO_FUZZ_FUZZ_CONTEXT_H_
#define KUBO_FUZZ_FUZZ_CONTEXT_H_

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "flow/flow_state.h"
#include "support/fixed_date.h"
#include "support/memory_file_system.h"
#include "support/scripted_random.h"
#include "support/scripted_terminal.h"
#include "terminal/console.h"

namespace kubo::fuzzing {

inline constexpr std::string_view kGameDirectory = "/game";

struct FuzzContext {
  // Past sign-in: every failure goes to the error screen.
  FuzzContext() { flow.failure_handling = FailureHandling::kErrorScreen; }

  // Puts a file into the game directory.
  void Put(std::string_view name, std::string_view bytes) {
    file_system.files[files.PathOf(name)] = std::string(bytes);
  }
  // The bytes of a file of the game directory; nullptr when it does not exist.
  const std::string* Get(std::string_view name) const {
    const auto found = file_system.files.find(files.PathOf(name));
    return found == file_system.files.end() ? nullptr : &found->second;
  }

  testing::VirtualClock clock;
  testing::ScriptedTerminal terminal{clock};
  Console console{terminal, clock};
  testing::ScriptedRandom random;
  testing::FixedDate dates;
  testing::MemoryFileSystem file_system;
  const std::string directory{kGameDirectory};
  FileLayer files{directory, file_system, clock};
  Services services{console, random, dates, files};
  FlowState flow{services};
};

// Stops the run with what went wrong, so libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const char* what, std::string_view detail = "") {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

}  // namespace kubo::fuzzing

#endif  // KUBO_FUZZ_FUZZ_CONTEXT_H_
