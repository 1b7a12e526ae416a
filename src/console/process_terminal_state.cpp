// The process-wide terminal state.
//
// This is the one place of global mutable state in the program, and it has to be:
// a signal handler receives no context, so the flags it sets and the pipe it writes
// must be reachable without one; and the terminal settings must be restored on
// every way out of the process (a normal end, an exception reaching main, exit()),
// long after the objects that changed them are gone.
#include "console/process_terminal_state.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>

namespace kubo::process_terminal {
namespace {

constexpr std::array<int, 7> kHandledSignals = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                                SIGTSTP, SIGCONT, SIGWINCH};

struct State {
  volatile sig_atomic_t end_signal = 0;
  volatile sig_atomic_t stop_requested = 0;
  volatile sig_atomic_t continued = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t wake_write = -1;
  int wake_read = -1;

  bool installed = false;
  std::array<struct sigaction, kHandledSignals.size()> previous{};

  bool settings_saved = false;
  int terminal_fd = -1;
  struct termios saved_settings {};
  bool raw = false;
  std::string restore_bytes;
  bool exit_hook = false;
  std::terminate_handler previous_terminate = nullptr;
};

State& TheState() {
  static State state;
  return state;
}

// Only async-signal-safe work: set a flag, write one byte to the pipe.
void OnSignal(int signal_number) {
  const int saved_errno = errno;
  State& state = TheState();
  switch (signal_number) {
    case SIGTSTP:
      state.stop_requested = 1;
      break;
    case SIGCONT:
      state.continued = 1;
      break;
    case SIGWINCH:
      state.resized = 1;
      break;
    default:
      if (state.end_signal == 0) state.end_signal = signal_number;
      break;
  }
  if (state.wake_write >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(state.wake_write, &byte, 1);
  }
  errno = saved_errno;
}

void SetHandler(int signal_number, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking call ends with EINTR and the wait looks at the flags.
  action.sa_flags = 0;
  sigaction(signal_number, &action, previous);
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // nothing more can be done on the way out
    done += static_cast<std::size_t>(written);
  }
}

void RestoreAtExit() { RestoreTerminal(); }

// An exception nobody catches skips every destructor; give the terminal back first.
[[noreturn]] void RestoreAndTerminate() {
  RestoreTerminal();
  const std::terminate_handler previous = TheState().previous_terminate;
  if (previous != nullptr) previous();
  std::abort();
}

}  // namespace

void Install(std::string restore_bytes) {
  State& state = TheState();
  state.restore_bytes = std::move(restore_bytes);
  if (!state.exit_hook) {
    std::atexit(RestoreAtExit);
    state.previous_terminate = std::set_terminate(RestoreAndTerminate);
    state.exit_hook = true;
  }
  if (state.installed) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    state.wake_read = fds[0];
    state.wake_write = fds[1];
  }
  state.end_signal = 0;
  state.stop_requested = 0;
  state.continued = 0;
  state.resized = 0;
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    SetHandler(kHandledSignals[i], &state.previous[i]);
  }
  state.installed = true;
}

void Uninstall() {
  State& state = TheState();
  if (!state.installed) return;
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals[i], &state.previous[i], nullptr);
  }
  const int write_end = state.wake_write;
  state.wake_write = -1;
  if (write_end >= 0) close(write_end);
  if (state.wake_read >= 0) close(state.wake_read);
  state.wake_read = -1;
  state.installed = false;
}

int WakeDescriptor() { return TheState().wake_read; }

void DrainWake() {
  const int fd = TheState().wake_read;
  if (fd < 0) return;
  char buffer[64];
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
}

int PendingEndSignal() { return TheState().end_signal; }

bool TakeStopRequest() {
  State& state = TheState();
  const bool requested = state.stop_requested != 0;
  state.stop_requested = 0;
  return requested;
}

bool TakeContinued() {
  State& state = TheState();
  const bool continued = state.continued != 0;
  state.continued = 0;
  return continued;
}

bool TakeResized() {
  State& state = TheState();
  const bool resized = state.resized != 0;
  state.resized = 0;
  return resized;
}

void EnterRawMode(int fd) {
  State& state = TheState();
  if (!state.settings_saved) {
    if (tcgetattr(fd, &state.saved_settings) != 0) return;
    state.settings_saved = true;
    state.terminal_fd = fd;
  }
  struct termios raw = state.saved_settings;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSADRAIN, &raw) == 0) state.raw = true;
}

void RestoreTerminal() {
  State& state = TheState();
  if (!state.restore_bytes.empty()) {
    WriteAll(STDOUT_FILENO, state.restore_bytes);
    state.restore_bytes.clear();
  }
  if (state.raw && state.settings_saved) {
    tcsetattr(state.terminal_fd, TCSADRAIN, &state.saved_settings);
    state.raw = false;
  }
}

void Suspend() {
  State& state = TheState();
  const std::string restore_bytes = state.restore_bytes;
  RestoreTerminal();
  state.restore_bytes = restore_bytes;

  // Stop with the default action, then take Ctrl-Z back once continued.
  struct sigaction ours {};
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(SIGTSTP, &default_action, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);

  if (state.settings_saved) EnterRawMode(state.terminal_fd);
}

}  // namespace kubo::process_terminal
