// The run of the program on what main.cpp built: the options, the terminal check, the
// flow of screens, and the one place where failures and end requests are caught.
#include "flow/program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "console/check_terminal.h"
#include "console/console.h"
#include "context/program_context.h"
#include "files/file_layer.h"
#include "flow/command_line.h"
#include "flow/command_output.h"
#include "flow/error_screen.h"
#include "flow/game_directory_setup.h"
#include "flow/main_flow.h"
#include "flow/scores_listing.h"
#include "flow/start_up.h"
#include "flow/upload_check.h"

namespace kubo {
namespace {

constexpr int kNoTerminalStatus = 1;

// Writes what a reporting option printed and returns its status.
int Print(const CommandOutput& output) {
  std::fwrite(output.out.data(), 1, output.out.size(), stdout);
  std::fwrite(output.err.data(), 1, output.err.size(), stderr);
  return output.status;
}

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
int RunGame(Console& console, RandomSource& random, DateSource& dates,
            const std::vector<std::string>& arguments) {
  ProgramContext ctx(console, random, dates, ".");
  try {
    return RunFlowReportingFailures(ctx, arguments);
  } catch (const EndRequested& end) {
    ctx.files.Abandon();
    try {
      console.Flush();
    } catch (const GameError&) {
      // A terminal gone with a hang-up shows nothing more; the run ends as asked.
    } catch (const EndRequested&) {
      // The same end, seen again.
    }
    return end.exit_status;
  }
}

}  // namespace

std::optional<int> RunWithoutTerminal(const CommandLine& command) {
  switch (command.action) {
    case CommandAction::kHelp:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case CommandAction::kVersion:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandAction::kUsageError:
      std::fputs(UsageErrorText(command.complaint).c_str(), stderr);
      return kUsageErrorStatus;
    case CommandAction::kScores: {
      const std::string directory = ".";
      FileLayer files(directory);
      return Print(ListHighScores(files, LocaleUsesUtf8()));
    }
    case CommandAction::kCheckUpload:
      return Print(CheckUploadFile(".", DefaultFileSystem(), command.value, command.key_file,
                                   LocaleUsesUtf8()));
    case CommandAction::kSetup:
      return Print(SetUpGameDirectory(OwnProgramPath(), command.value, LocaleUsesUtf8()));
    case CommandAction::kCheckTerminal:
    case CommandAction::kPlay:
      break;
  }
  return std::nullopt;
}

int EndWithoutTerminal(const CommandLine& command, const TerminalUnavailable& error) {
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

int EndWithoutTerminal(const GameError& error) {
  std::fprintf(stderr, "kubolan: %s: %s\n", error.what(), error.detail().c_str());
  return kNoTerminalStatus;
}

int RunOnTerminal(const CommandLine& command, Console& console, const RealTerminal& terminal,
                  RandomSource& random, DateSource& dates) {
  if (command.action == CommandAction::kCheckTerminal) {
    try {
      return RunCheckTerminal(console, terminal.terminal_type(), terminal.rows(),
                              terminal.columns());
    } catch (const EndRequested& end) {
      return end.exit_status;
    } catch (const GameError& error) {
      std::fprintf(stderr, "kubolan: %s\n", error.what());
      return kNoTerminalStatus;
    }
  }
  return RunGame(console, random, dates, command.arguments);
}

}  // namespace kubo
