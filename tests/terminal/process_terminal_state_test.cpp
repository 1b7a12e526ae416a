// The process-wide terminal state over pipes, with the real signal handlers installed
// in the test process: writes that a stalled reader holds up and the end signals that
// cut them short, and the stop requests that a SIGCONT cancels.
#include "terminal/process_terminal_state.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace kubo::process_terminal {
namespace {

class ProcessTerminalStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Install("");
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
    read_end_ = fds[0];
    write_end_ = fds[1];
  }
  void TearDown() override {
    close(read_end_);
    close(write_end_);
    Uninstall();
  }

  // Fills the pipe until it takes nothing more: its reader has stopped reading.
  void Stall() {
    const std::string chunk(4096, 'x');
    while (write(write_end_, chunk.data(), chunk.size()) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN);
  }

  // Reads what the pipe holds, up to `limit` bytes.
  std::size_t Drain(std::size_t limit) {
    std::size_t got = 0;
    char buffer[4096];
    while (got < limit) {
      const ssize_t n = read(read_end_, buffer, sizeof buffer);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    return got;
  }

  static bool WakeReadable() {
    struct pollfd wake {
      WakeDescriptor(), POLLIN, 0
    };
    return poll(&wake, 1, 0) == 1;
  }

  int read_end_ = -1;
  int write_end_ = -1;
};

TEST_F(ProcessTerminalStateTest, StalledWriteGivesUpAtAnEndSignal) {
  Stall();
  // The signal comes while the write waits for room.
  std::thread signaller([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(getpid(), SIGTERM);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WriteAll(write_end_, std::string(10000, 'y')), WriteResult::kGaveUp);
  signaller.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(PendingEndSignal(), SIGTERM);

  // With the end signal pending, a write takes only what the reader takes at once.
  Drain(100);
  EXPECT_EQ(WriteAll(write_end_, std::string(10000, 'z')), WriteResult::kGaveUp);
}

TEST_F(ProcessTerminalStateTest, StalledWriteWaitsForTheReaderThroughOtherSignals) {
  Stall();
  const std::string bytes(20000, 'y');
  std::size_t drained = 0;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    kill(getpid(), SIGWINCH);  // wakes the wait; not a reason to give up
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    fcntl(read_end_, F_SETFL, 0);  // the reader reads on until the writer is done
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(read_end_, buffer, sizeof buffer)) > 0) {
      drained += static_cast<std::size_t>(got);
    }
  });
  EXPECT_EQ(WriteAll(write_end_, bytes), WriteResult::kWritten);
  close(write_end_);
  write_end_ = -1;
  reader.join();
  EXPECT_GE(drained, bytes.size());
  // The resize is still to be handled: the next wait must wake for it.
  EXPECT_TRUE(WakeReadable());
  EXPECT_TRUE(TakeResized());
  write_end_ = open("/dev/null", O_WRONLY);
}

TEST_F(ProcessTerminalStateTest, AFailedWriteSaysSo) {
  close(read_end_);
  read_end_ = open("/dev/null", O_RDONLY);
  signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(WriteAll(write_end_, "abc"), WriteResult::kFailed);
  EXPECT_EQ(errno, EPIPE);
  signal(SIGPIPE, SIG_DFL);
}

TEST_F(ProcessTerminalStateTest, WaitForTheForegroundEndsAtAnEndSignal) {
  raise(SIGHUP);
  EXPECT_EQ(WaitForForeground(), ForegroundWait::kEndSignal);
}

TEST_F(ProcessTerminalStateTest, SigcontCancelsAStopNotYetMade) {
  // Continued before the stop request was taken: there is no request.
  raise(SIGTSTP);
  raise(SIGCONT);
  EXPECT_FALSE(TakeStopRequest());
  EXPECT_TRUE(TakeContinued());

  // Continued after the request was taken, before the stop: the stop is not made. In
  // a child, so that a stop that is made anyway stops the child, not the tests.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    raise(SIGTSTP);
    if (!TakeStopRequest()) _exit(2);
    raise(SIGCONT);
    Suspend("");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the process stopped after the SIGCONT that ended its stop";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Raw mode on a pseudo-terminal of its own, in a child with no controlling terminal so
// that the settings saved once per process are that terminal's: line feeds pass as
// they are while output processing stays on, and the restore puts the terminal's own
// settings back. The child's exit status names the first check that failed.
TEST(RawModeTest, LineFeedsPassAsTheyAreAndTheRestorePutsTheModesBack) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();
    Install("");
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(10);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    if (terminal < 0) _exit(11);
    struct termios own {};
    tcgetattr(terminal, &own);
    own.c_oflag |= OPOST | ONLCR;
    tcsetattr(terminal, TCSANOW, &own);
    EnterRawMode(terminal);
    struct termios raw {};
    tcgetattr(terminal, &raw);
    if ((raw.c_oflag & ONLCR) != 0) _exit(1);
    if ((raw.c_oflag & OPOST) == 0) _exit(2);
    if ((raw.c_lflag & (ICANON | ECHO)) != 0 || (raw.c_lflag & ISIG) == 0) _exit(3);
    RestoreTerminal();
    struct termios back {};
    tcgetattr(terminal, &back);
    if (back.c_oflag != own.c_oflag || back.c_lflag != own.c_lflag || back.c_iflag != own.c_iflag) {
      _exit(4);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kubo::process_terminal
