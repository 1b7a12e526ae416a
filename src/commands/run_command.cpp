// Running an option's command or a usage error.
#include "commands/run_command.h"

#include <cstdio>

#include "core/end_requested.h"
#include "core/game_error.h"

namespace kubo {
namespace {

constexpr int kFailureStatus = 1;

}  // namespace

// The kind is tested before `action` is followed, because `action` is null when the game is to be
// played. Playing and the terminal check both give false.
bool RunsWithoutTerminal(const CommandLine& command) {
  return command.kind == CommandLine::Kind::kUsageError ||
         (command.kind == CommandLine::Kind::kAction && command.action->run != nullptr);
}

int RunCommand(const CommandLine& command) {
  if (command.kind == CommandLine::Kind::kAction && command.action->run != nullptr) {
    return command.action->run(command);
  }
  // Only a usage error should get this far, so callers ask RunsWithoutTerminal first.
  std::fputs(UsageErrorText(command.complaint).c_str(), stderr);
  return kUsageErrorStatus;
}

// `command` must be an action whose row sets `run_on_terminal`; neither is tested here.
int RunOnTerminal(const CommandLine& command, Console& console, RealTerminal& terminal) {
  try {
    return command.action->run_on_terminal(console, terminal);
  } catch (const EndRequested& end) {
    return end.exit_status;
  } catch (const GameError& error) {
    std::fprintf(stderr, "kubolan: %s\n", error.what());
    return kFailureStatus;
  }
}

}  // namespace kubo
