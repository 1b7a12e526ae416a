// The game's run on what main.cpp built, and the one place where failures and end
// requests are caught.
#include "flow/run_game.h"

#include <cstdio>
#include <string_view>

#include "core/end_requested.h"
#include "flow/error_screen.h"
#include "flow/flow_state.h"
#include "flow/main_flow.h"
#include "flow/start_up.h"

namespace kubo {
namespace {

constexpr int kNoTerminalStatus = 1;

// Runs the flow of screens; every failure ends in the report that the handling in
// force chooses.
int RunFlowReportingFailures(Services& services, FlowState& flow) {
  try {
    RunFlow(services, flow);
    return 0;
  } catch (const GameError& error) {
    return ReportFailure(services.console, services.files, flow.failure_handling,
                         flow.game_progress, error);
  } catch (const std::exception& error) {
    return ReportFailure(services.console, services.files, flow.failure_handling,
                         flow.game_progress, AsGameError(error));
  }
}

}  // namespace

int RunGame(Services& services, const std::vector<std::string>& arguments) {
  FlowState flow(services);
  flow.run.arguments = arguments;
  // A signal, also one that comes while a failure is reported, ends the run as it asked.
  try {
    return RunFlowReportingFailures(services, flow);
  } catch (const EndRequested& end) {
    services.files.Abandon();
    try {
      services.console.Flush();
    } catch (const GameError&) {
      // A terminal gone with a hang-up shows nothing more; the run ends as asked.
    } catch (const EndRequested&) {
      // The same end, seen again.
    }
    return end.exit_status;
  }
}

int EndGameWithoutTerminal(const std::vector<std::string>& arguments,
                           const TerminalUnavailable& error) {
  // The usage text needs no terminal.
  if (ConfigPathOf(arguments).empty()) {
    for (std::string_view line : kUsageLines) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
    }
    return 0;
  }
  std::fprintf(stderr, "kubolan: %s\n", error.what());
  return kNoTerminalStatus;
}

}  // namespace kubo
