// KUBOLANDIA: a dice game for the 80x25 text console. The composition root: it reads
// the command line and runs either a one-shot command or the game, building the real
// terminal, the clock, the random source, the date source and the file layer of the
// game directory for them.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "commands/run_command.h"
#include "core/clock.h"
#include "core/date_source.h"
#include "core/end_requested.h"
#include "core/game_error.h"
#include "core/random_source.h"
#include "files/file_layer.h"
#include "files/file_system.h"
#include "flow/run_game.h"
#include "flow/services.h"
#include "terminal/console.h"
#include "terminal/real_terminal.h"
#include "terminal/standard_descriptors.h"

namespace {

constexpr int kNoTerminalStatus = 1;

}  // namespace

int main(int argc, char** argv) {
  // Before anything is opened, so nothing of the game's lands on 0, 1 or 2.
  kubo::OpenClosedStandardDescriptors();
  const kubo::CommandLine command =
      kubo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (kubo::RunsWithoutTerminal(command)) return kubo::RunCommand(command);

  const bool play = command.kind == kubo::CommandLine::Kind::kPlay;
  kubo::SteadyClock clock;
  std::unique_ptr<kubo::RealTerminal> terminal;
  try {
    // The game waits for a window large enough; the terminal check draws what fits.
    terminal = kubo::RealTerminal::Open(
        clock, play ? kubo::SmallWindow::kNotice : kubo::SmallWindow::kWhatFits);
  } catch (const kubo::EndRequested& end) {
    // Ended while waiting in the background for the terminal.
    return end.exit_status;
  } catch (const kubo::GameError& error) {
    std::fprintf(stderr, "kubolan: %s: %s\n", error.what(), error.detail().c_str());
    return kNoTerminalStatus;
  } catch (const kubo::TerminalUnavailable& error) {
    if (play) return kubo::EndGameWithoutTerminal(command.arguments, error);
    std::fprintf(stderr, "kubolan: %s\n", error.what());
    return kNoTerminalStatus;
  }
  kubo::Console console(*terminal, clock);
  if (!play) return kubo::RunOnTerminal(command, console, *terminal);
  kubo::TimeSeededRandom random;
  kubo::SystemDate dates;
  // Every file of the game lives in the directory the game is started in.
  const std::string directory = ".";
  kubo::FileLayer files(directory, kubo::DefaultFileSystem(), clock);
  kubo::Services services{console, random, dates, files};
  return kubo::RunGame(services, command.arguments);
}
