// The run of the program.
#include "flow/program.h"

#include <cstdio>
#include <string>

#include "console/check_terminal.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/game_error.h"
#include "console/real_terminal.h"

namespace kubo {

int RunProgram(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--check-terminal") {
    try {
      SteadyClock clock;
      std::unique_ptr<RealTerminal> terminal = RealTerminal::Open(clock);
      Console console(*terminal, clock);
      return RunCheckTerminal(console, terminal->terminal_type(), terminal->rows(),
                              terminal->columns());
    } catch (const TerminalUnavailable& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    } catch (const EndRequested& end) {
      return end.exit_status;
    } catch (const GameError& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
  }
  std::puts("KUBOLANDIA 1.7");
  return 0;
}

}  // namespace kubo
