// KUBOLANDIA: a dice game for the 80x25 text console. The composition root: it reads
// the command line, builds the real terminal, the clock, the random source and the
// date source, and runs the program on them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/real_terminal.h"
#include "console/standard_descriptors.h"
#include "console/system_date.h"
#include "console/time_seeded_random.h"
#include "flow/command_line.h"
#include "flow/program.h"

int main(int argc, char** argv) {
  // Before anything is opened, so nothing of the game's lands on 0, 1 or 2.
  kubo::OpenClosedStandardDescriptors();
  const kubo::CommandLine command =
      kubo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const std::optional<int> status = kubo::RunWithoutTerminal(command)) return *status;

  kubo::SteadyClock clock;
  std::unique_ptr<kubo::RealTerminal> terminal;
  try {
    terminal = kubo::RealTerminal::Open(clock);
  } catch (const kubo::EndRequested& end) {
    // Ended while waiting in the background for the terminal.
    return end.exit_status;
  } catch (const kubo::GameError& error) {
    return kubo::EndWithoutTerminal(error);
  } catch (const kubo::TerminalUnavailable& error) {
    return kubo::EndWithoutTerminal(command, error);
  }
  kubo::Console console(*terminal, clock);
  kubo::TimeSeededRandom random;
  kubo::SystemDate dates;
  return kubo::RunOnTerminal(command, console, *terminal, random, dates);
}
