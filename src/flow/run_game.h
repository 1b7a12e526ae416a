// The run of the game below main.cpp: the flow of screens on the services main.cpp
// built, the one place where its failures and end requests are caught, and the end of
// a game that found no terminal.
#ifndef KUBO_FLOW_RUN_GAME_H_
#define KUBO_FLOW_RUN_GAME_H_

#include <string>
#include <vector>

#include "flow/services.h"
#include "terminal/real_terminal.h"

namespace kubo {

// Runs the game's flow of screens with the command line's `arguments` and returns the
// exit status.
int RunGame(Services& services, const std::vector<std::string>& arguments);

// The end of a game that found no terminal: the usage text for a start without a
// configuration file (status 0), otherwise the reason on standard error (status 1).
int EndGameWithoutTerminal(const std::vector<std::string>& arguments,
                           const TerminalUnavailable& error);

}  // namespace kubo

#endif  // KUBO_FLOW_RUN_GAME_H_
