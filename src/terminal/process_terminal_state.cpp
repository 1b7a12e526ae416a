// The process-wide terminal state.
//
// This and core/end_signal.cpp are the only places of global mutable state in the
// program, and they have to be: a signal handler receives no context, so the flags it
// sets and the pipe it writes must be reachable without one (the end signal sits in
// core/ because the file layer's waits and long reads look at it too); and the terminal settings
// must be restored on every way out of the process (a normal end, an exception reaching main,
// exit()), long after the objects that changed them are gone.
#include "terminal/process_terminal_state.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>

#include "core/end_signal.h"

namespace kubo::process_terminal {
namespace {

constexpr std::array<int, 7> kHandledSignals = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                                SIGTSTP, SIGCONT, SIGWINCH};

// How often a process in the background that cannot be stopped (its group is
// orphaned, or its parent ignores SIGTTOU) looks whether it has the terminal again.
constexpr int kBackgroundLookMs = 200;

struct State {
  volatile sig_atomic_t stop_requested = 0;
  volatile sig_atomic_t continued = 0;
  // Counts every SIGCONT, so a stop can tell whether one came after its request.
  volatile sig_atomic_t continues = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t wake_write = -1;
  int wake_read = -1;
  sig_atomic_t continues_at_stop_request = 0;

  bool installed = false;
  std::array<struct sigaction, kHandledSignals.size()> previous{};
  int output_fd = -1;
  // Whether the terminal is the controlling terminal of the process, so that it has a
  // foreground process group to look at.
  bool job_control = false;

  bool settings_saved = false;
  int terminal_fd = -1;
  struct termios saved_settings {};
  bool raw = false;
  std::string reset_bytes;
  bool exit_hook = false;
  std::terminate_handler previous_terminate = nullptr;
};

State& TheState() {
  static State state;
  return state;
}

void Wake() {
  const int fd = TheState().wake_write;
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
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
      // Continued before the stop was made: there is nothing left to stop for.
      state.stop_requested = 0;
      state.continued = 1;
      state.continues = state.continues + 1;
      break;
    case SIGWINCH:
      state.resized = 1;
      break;
    default:
      end_signal::Note(signal_number);
      break;
  }
  Wake();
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

TerminalOwner OwnerOf(int fd) {
  // Without job control the process is the terminal's only user.
  if (!TheState().job_control) return TerminalOwner::kForeground;
  const pid_t foreground = tcgetpgrp(fd);
  if (foreground < 0) return TerminalOwner::kGone;
  return foreground == getpgrp() ? TerminalOwner::kForeground : TerminalOwner::kBackground;
}

// Puts settings on the terminal at once (a terminal that stops reading never lets a
// drain finish). SIGTTOU is held back meanwhile: should a shell take the terminal
// between the look at the foreground and this call, the call must not stop the
// process in the middle of giving the terminal back.
void SetSettings(int fd, const struct termios& settings) {
  sigset_t ttou;
  sigset_t previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &previous);
  tcsetattr(fd, TCSANOW, &settings);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// A descriptor of the terminal on standard output of the process's own, which never
// blocks: standard output shares its open file with the shell, whose flags must not
// change. -1 where the terminal cannot be opened again.
int OpenOwnOutput() {
  const char* name = ttyname(STDOUT_FILENO);
  if (name == nullptr) return -1;
  const int fd = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat own {};
  struct stat standard {};
  if (fstat(fd, &own) != 0 || fstat(STDOUT_FILENO, &standard) != 0 ||
      own.st_rdev != standard.st_rdev) {
    close(fd);
    return -1;
  }
  return fd;
}

bool NonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_NONBLOCK) != 0;
}

// Whether `fd` takes some bytes without waiting.
bool Writable(int fd) {
  struct pollfd out {
    fd, POLLOUT, 0
  };
  return poll(&out, 1, 0) > 0 && (out.revents & POLLOUT) != 0;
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

void Install(std::string reset_bytes) {
  State& state = TheState();
  state.reset_bytes = std::move(reset_bytes);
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
  state.output_fd = OpenOwnOutput();
  state.job_control = tcgetpgrp(STDOUT_FILENO) >= 0;
  end_signal::Clear();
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
  if (state.output_fd >= 0) close(state.output_fd);
  state.output_fd = -1;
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

int PendingEndSignal() { return end_signal::Pending(); }

bool TakeStopRequest() {
  State& state = TheState();
  state.continues_at_stop_request = state.continues;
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

TerminalOwner Owner() { return OwnerOf(STDOUT_FILENO); }

ForegroundWait WaitForForeground() {
  State& state = TheState();
  bool drained = false;
  ForegroundWait result = ForegroundWait::kForeground;
  for (;;) {
    if (end_signal::Pending() != 0) {
      result = ForegroundWait::kEndSignal;
      break;
    }
    const TerminalOwner owner = Owner();
    if (owner == TerminalOwner::kGone) {
      result = ForegroundWait::kGone;
      break;
    }
    if (owner == TerminalOwner::kForeground) break;
    // The terminal stops a background group that changes its settings with SIGTTOU;
    // the same signal stops this group here, so the shell sees its job stopped. `fg`
    // continues it in the foreground. In an orphaned group, or where the signal is
    // ignored, nothing stops: look again after a while, or after a signal.
    kill(0, SIGTTOU);
    struct pollfd wake {
      state.wake_read, POLLIN, 0
    };
    if (poll(&wake, state.wake_read >= 0 ? 1 : 0, kBackgroundLookMs) > 0) {
      DrainWake();
      drained = true;
    }
  }
  // The flags the pipe woke for are still to be handled by the next wait.
  if (drained) Wake();
  return result;
}

WriteResult WriteAll(int fd, std::string_view bytes) {
  State& state = TheState();
  const bool non_blocking = NonBlocking(fd);
  std::size_t done = 0;
  bool drained = false;
  WriteResult result = WriteResult::kWritten;
  int failure = 0;
  while (done < bytes.size()) {
    // A descriptor that blocks can only be asked whether it takes anything at all.
    if (end_signal::Pending() != 0 && !non_blocking && !Writable(fd)) {
      result = WriteResult::kGaveUp;
      break;
    }
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    if (written == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      result = WriteResult::kFailed;
      failure = written == 0 ? EIO : errno;
      break;
    }
    if (end_signal::Pending() != 0) {
      result = WriteResult::kGaveUp;
      break;
    }
    if (errno == EINTR) continue;
    // The terminal takes nothing now: wait until it does, or until a signal comes.
    struct pollfd fds[2] = {{fd, POLLOUT, 0}, {state.wake_read, POLLIN, 0}};
    if (poll(fds, state.wake_read >= 0 ? 2 : 1, -1) > 0 && (fds[1].revents & POLLIN) != 0) {
      DrainWake();
      drained = true;
    }
  }
  if (drained) Wake();
  if (result == WriteResult::kFailed) errno = failure;
  return result;
}

int OutputDescriptor() {
  const int fd = TheState().output_fd;
  return fd >= 0 ? fd : STDOUT_FILENO;
}

void EnterRawMode(int fd) {
  State& state = TheState();
  if (OwnerOf(fd) != TerminalOwner::kForeground) return;
  if (!state.settings_saved) {
    if (tcgetattr(fd, &state.saved_settings) != 0) return;
    state.settings_saved = true;
    state.terminal_fd = fd;
  }
  struct termios raw = state.saved_settings;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  SetSettings(fd, raw);
  state.raw = true;
}

bool OutputAddsCarriageReturns() {
  struct termios settings {};
  if (tcgetattr(OutputDescriptor(), &settings) != 0) return true;
  return (settings.c_oflag & OPOST) != 0 && (settings.c_oflag & ONLCR) != 0;
}

void RestoreTerminal(std::string_view leave_bytes) {
  State& state = TheState();
  if (state.reset_bytes.empty() && !state.raw) return;
  // Another program has the terminal now, set up as it wants it: leave it alone.
  if (Owner() != TerminalOwner::kForeground) return;
  std::string bytes(leave_bytes);
  bytes += state.reset_bytes;
  state.reset_bytes.clear();
  if (!bytes.empty()) WriteAll(OutputDescriptor(), bytes);
  if (state.raw && state.settings_saved &&
      OwnerOf(state.terminal_fd) == TerminalOwner::kForeground) {
    SetSettings(state.terminal_fd, state.saved_settings);
    state.raw = false;
  }
}

void Suspend(std::string_view leave_bytes) {
  State& state = TheState();
  const std::string reset_bytes = state.reset_bytes;
  RestoreTerminal(leave_bytes);
  state.reset_bytes = reset_bytes;
  // A SIGCONT since the request means the stop is over already (the shell's `fg`
  // came first): stopping now would wait for a SIGCONT that never comes.
  if (state.continues != state.continues_at_stop_request) return;

  // Stop with the default action, then take Ctrl-Z back once continued.
  struct sigaction ours {};
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(SIGTSTP, &default_action, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace kubo::process_terminal
