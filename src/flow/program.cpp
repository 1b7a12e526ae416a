// The run of the program: options, the terminal, the flow of screens, and the one
// place where failures and end requests are caught.
#include "flow/program.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/check_terminal.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/real_terminal.h"
#include "console/system_date.h"
#include "console/time_seeded_random.h"
#include "flow/command_line.h"
#include "flow/error_screen.h"
#include "flow/main_flow.h"
#include "flow/program_context.h"
#include "flow/start_up.h"

namespace kubo {
namespace {

constexpr int kBadOptionStatus = 2;
constexpr int kNoTerminalStatus = 1;

// Runs the flow of screens; every failure ends in the report that the handling in
// force chooses.
int RunFlowReportingFailures(ProgramContext& ctx, const std::vector<std::string>& arguments) {
  try {
    RunFlow(ctx, arguments);
    return 0;
  } catch (const GameError& error) {
    return ReportFailure(ctx, error);
  } catch (const std::exception& error) {
    return ReportFailure(ctx, AsGameError(error));
  }
}

// Runs the game; a signal, also one that comes while a failure is reported, ends it
// as it asked.
int RunGame(Console& console, const std::vector<std::string>& arguments) {
  TimeSeededRandom random;
  SystemDate dates;
  ProgramContext ctx(console, random, dates, ".");
  try {
    return RunFlowReportingFailures(ctx, arguments);
  } catch (const EndRequested& end) {
    ctx.files.Abandon();
    try {
      console.Flush();
    } catch (const GameError&) {
      // The terminal broke on the way out; the signal decides the exit status.
    } catch (const EndRequested&) {
      // The same end, seen again.
    }
    return end.exit_status;
  }
}

}  // namespace

int RunProgram(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.action) {
    case CommandAction::kHelp:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case CommandAction::kVersion:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandAction::kBadOption:
      std::fputs(BadOptionText(command.bad_option).c_str(), stderr);
      return kBadOptionStatus;
    case CommandAction::kCheckTerminal:
    case CommandAction::kPlay:
      break;
  }
  SteadyClock clock;
  std::unique_ptr<RealTerminal> terminal;
  try {
    terminal = RealTerminal::Open(clock);
  } catch (const EndRequested& end) {
    // Ended while waiting in the background for the terminal.
    return end.exit_status;
  } catch (const GameError& error) {
    std::fprintf(stderr, "kubolan: %s: %s\n", error.what(), error.detail().c_str());
    return kNoTerminalStatus;
  } catch (const TerminalUnavailable& error) {
    // The usage text needs no terminal.
    if (command.action == CommandAction::kPlay && ConfigPathOf(command.arguments).empty()) {
      for (std::string_view line : kUsageLines) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
      }
      return 0;
    }
    std::fprintf(stderr, "kubolan: %s\n", error.what());
    return kNoTerminalStatus;
  }
  Console console(*terminal, clock);
  if (command.action == CommandAction::kCheckTerminal) {
    try {
      return RunCheckTerminal(console, terminal->terminal_type(), terminal->rows(),
                              terminal->columns());
    } catch (const EndRequested& end) {
      return end.exit_status;
    } catch (const GameError& error) {
      std::fprintf(stderr, "kubolan: %s\n", error.what());
      return kNoTerminalStatus;
    }
  }
  return RunGame(console, command.arguments);
}

}  // namespace kubo
