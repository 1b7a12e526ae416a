// Closed standard descriptors filled before anything else is opened; in a child
// process, whose descriptors the test may close.
#include "terminal/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kubo {
namespace {

// Runs `body` in a child and returns its exit status (the child reports a fault by a
// status other than 0, since it cannot reach the test's reporting).
template <typename Body>
int InChild(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(StandardDescriptorsTest, ClosedOnesReadAsTheEndAndTakeWrites) {
  EXPECT_EQ(InChild([] {
              close(STDIN_FILENO);
              close(STDERR_FILENO);
              OpenClosedStandardDescriptors();
              char byte;
              if (read(STDIN_FILENO, &byte, 1) != 0) return 1;  // the end of input
              if (write(STDERR_FILENO, "x", 1) != 1) return 2;
              // What is opened next no longer lands on a standard descriptor.
              int fds[2];
              if (pipe(fds) != 0 || fds[0] <= STDERR_FILENO) return 3;
              return 0;
            }),
            0);
}

TEST(StandardDescriptorsTest, OpenOnesAreLeftAlone) {
  EXPECT_EQ(InChild([] {
              int fds[2];
              if (pipe(fds) != 0 || dup2(fds[0], STDIN_FILENO) < 0) return 1;
              OpenClosedStandardDescriptors();
              if (write(fds[1], "k", 1) != 1) return 2;
              char byte = 0;
              if (read(STDIN_FILENO, &byte, 1) != 1 || byte != 'k') return 3;
              return 0;
            }),
            0);
}

}  // namespace
}  // namespace kubo
