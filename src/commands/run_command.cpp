// The one-shot commands, each printing what it found and returning its status.
#include "commands/run_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "commands/check_files.h"
#include "commands/check_terminal.h"
#include "commands/command_output.h"
#include "commands/game_directory_setup.h"
#include "commands/scores_listing.h"
#include "commands/upload_check.h"
#include "core/end_requested.h"
#include "core/game_error.h"
#include "files/file_layer.h"

namespace kubo {
namespace {

constexpr int kFailureStatus = 1;

// Writes what a reporting command printed and returns its status.
int Print(const CommandOutput& output) {
  // Written by length, not as C strings, so a zero byte in the text would not cut it short.
  std::fwrite(output.out.data(), 1, output.out.size(), stdout);
  std::fwrite(output.err.data(), 1, output.err.size(), stderr);
  return output.status;
}

}  // namespace

// A usage error counts as needing no terminal, so its complaint goes through RunCommand as well.
bool RunsWithoutTerminal(const CommandLine& command) {
  return command.action != CommandAction::kPlay && command.action != CommandAction::kCheckTerminal;
}

// Meant for the actions RunsWithoutTerminal accepts. The switch has no default, so a compiler can
// warn when a new action is left out.
int RunCommand(const CommandLine& command) {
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
    case CommandAction::kCheckFiles:
      // The lines passed to the callback go straight to standard error and are flushed one by one;
      // the report itself is printed only after the check returns. A pipe on standard output thus
      // receives none of the callback's lines.
      return Print(CheckGameFiles(command.value, DefaultFileSystem(), SystemClock(),
                                  LocaleUsesUtf8(), [](std::string_view line) {
                                    std::fwrite(line.data(), 1, line.size(), stderr);
                                    std::fflush(stderr);
                                  }));
    // These two run on an open terminal elsewhere; passed here they do nothing and return the
    // usage error status.
    case CommandAction::kCheckTerminal:
    case CommandAction::kPlay:
      break;
  }
  return kUsageErrorStatus;
}

// Turns the two exceptions into exit statuses: EndRequested carries its own, while a GameError
// prints its message and gives 1. Any other exception passes through to the caller.
int RunTerminalCheck(Console& console, RealTerminal& terminal) {
  try {
    return RunCheckTerminal(console, terminal);
  } catch (const EndRequested& end) {
    return end.exit_status;
  } catch (const GameError& error) {
    std::fprintf(stderr, "kubolan: %s\n", error.what());
    return kFailureStatus;
  }
}

}  // namespace kubo
