// The process-wide side of the terminal: the terminal settings saved at start, the
// signal handlers with their flags, and the self-pipe that wakes a wait when a
// signal arrives.
#ifndef KUBO_CONSOLE_PROCESS_TERMINAL_STATE_H_
#define KUBO_CONSOLE_PROCESS_TERMINAL_STATE_H_

#include <string>

namespace kubo::process_terminal {

// Installs the handlers for SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT and
// SIGWINCH and opens the self-pipe. `restore_bytes` are written to standard output
// whenever the terminal is given back (attributes off, cursor shown, keypad off).
void Install(std::string restore_bytes);
// Puts back the handlers that were there before and closes the self-pipe.
void Uninstall();

// The read end of the self-pipe: readable after any of the signals arrived.
int WakeDescriptor();
// Empties the self-pipe.
void DrainWake();

// The signal (SIGINT, SIGTERM, SIGHUP or SIGQUIT) that asked the program to end,
// or 0. It stays pending: every later wait ends the same way.
int PendingEndSignal();
// Each of these reports whether its signal arrived since the last call.
bool TakeStopRequest();
bool TakeContinued();
bool TakeResized();

// Saves the settings of the terminal `fd` (once) and switches it to raw keys: no
// line editing, no echo, no flow control, CR kept as CR; Ctrl-C and Ctrl-Z still
// raise their signals.
void EnterRawMode(int fd);

// Gives the terminal back as it was: writes the restore bytes and puts back the
// saved settings. Safe to call more than once, and from any way out of the program.
void RestoreTerminal();

// Stops the process the way Ctrl-Z does, with the terminal given back first, and
// returns once it is continued, with raw keys again.
void Suspend();

}  // namespace kubo::process_terminal

#endif  // KUBO_CONSOLE_PROCESS_TERMINAL_STATE_H_
