// The process-wide side of the terminal: the terminal settings saved at start, the
// signal handlers with their flags, the self-pipe that wakes a wait when a signal
// arrives, and the rules that hold for every touch of the terminal: nothing is
// written and no mode is changed while the process is not in the terminal's
// foreground process group, and no write blocks an end signal.
#ifndef KUBO_TERMINAL_PROCESS_TERMINAL_STATE_H_
#define KUBO_TERMINAL_PROCESS_TERMINAL_STATE_H_

#include <string>
#include <string_view>

namespace kubo::process_terminal {

// Installs the handlers for SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT and
// SIGWINCH, opens the self-pipe and a descriptor of the terminal on standard output
// of its own that never blocks. `reset_bytes` are written to the terminal whenever
// it is given back (attributes off, cursor shown, keypad off...).
void Install(std::string reset_bytes);
// Puts back the handlers that were there before and closes the descriptors.
void Uninstall();

// The read end of the self-pipe: readable after any of the signals arrived.
int WakeDescriptor();
// Empties the self-pipe.
void DrainWake();

// The signal (SIGINT, SIGTERM, SIGHUP or SIGQUIT) that asked the program to end,
// or 0. It stays pending: every later wait ends the same way.
int PendingEndSignal();
// Each of these reports whether its signal arrived since the last call. A SIGCONT
// cancels a stop request that has not been taken yet.
bool TakeStopRequest();
bool TakeContinued();
bool TakeResized();

// How the process stands with the terminal on standard output.
enum class TerminalOwner {
  kForeground,  // its process group is the terminal's foreground: it may draw
  kBackground,  // another process group has the terminal (a shell after Ctrl-Z, bg)
  kGone,        // no terminal any more (hung up, closed)
};
TerminalOwner Owner();

// How a wait for the foreground ended.
enum class ForegroundWait { kForeground, kEndSignal, kGone };
// Returns once the process group is the terminal's foreground again. Meanwhile the
// group is stopped as the terminal stops any program that touches it from the
// background, until a shell's `fg` continues it there. Ends at once on an end
// signal, or when the terminal is gone.
ForegroundWait WaitForForeground();

// How a write to the terminal ended.
enum class WriteResult {
  kWritten,  // every byte taken
  kGaveUp,   // an end signal came: the bytes the terminal did not take at once were dropped
  kFailed,   // the write failed (errno tells why)
};
// Writes `bytes` to `fd`. When `fd` does not take them at once (a terminal that stops
// reading), waits for it together with the self-pipe, and gives up on what is left
// once an end signal has come. With an end signal already pending, only what `fd`
// takes at once is written.
WriteResult WriteAll(int fd, std::string_view bytes);
// The descriptor the game writes the terminal through: one of its own that never
// blocks where the terminal could be opened again, standard output otherwise.
int OutputDescriptor();

// Saves the settings of the terminal `fd` (once) and switches it to raw keys: no
// line editing, no echo, no flow control, CR kept as CR; Ctrl-C and Ctrl-Z still
// raise their signals. Output keeps its processing, but a line feed written is no
// longer made a new line, so that every byte says where the cursor goes. Does nothing
// while the process is not in the foreground.
void EnterRawMode(int fd);

// Whether the terminal on standard output turns each line feed written into a
// carriage return and a line feed (ONLCR); so taken when its settings cannot be read.
bool OutputAddsCarriageReturns();

// Gives the terminal back as it was: writes `leave_bytes` (what puts the cursor
// below the game's text) with the reset bytes and puts back the saved settings. Safe
// to call more than once, and from any way out of the program. Skipped when the
// process is no longer in the foreground: the terminal belongs to another program.
void RestoreTerminal(std::string_view leave_bytes = "");

// Stops the process the way Ctrl-Z does, with the terminal given back first (when the
// process still has it), and returns once it is continued; a SIGCONT that came since
// the stop request was taken makes it return at once. Raw keys and the picture are
// the caller's to bring back, in the foreground.
void Suspend(std::string_view leave_bytes);

}  // namespace kubo::process_terminal

#endif  // KUBO_TERMINAL_PROCESS_TERMINAL_STATE_H_
