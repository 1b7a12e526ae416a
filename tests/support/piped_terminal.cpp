// The real terminal over a pipe and a string.
#include "support/piped_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/test_caps.h"

namespace kubo::testing {

PipedTerminal::PipedTerminal(Clock& clock) : PipedTerminal(clock, TmuxLikeCaps(), true) {}

PipedTerminal::PipedTerminal(Clock& clock, const TerminfoCaps& caps, bool utf8) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  read_end_ = fds[0];
  write_end_ = fds[1];
  auto sink = std::make_unique<StringSink>();
  // The pointer is taken before the move hands the sink to the terminal, so sink() can be used
  // only while the terminal lives.
  sink_ = sink.get();
  terminal_ = std::make_unique<RealTerminal>(clock, caps, utf8, read_end_, std::move(sink));
}

PipedTerminal::~PipedTerminal() {
  // The terminal goes first, while the descriptor it was given is still open.
  terminal_.reset();
  close(read_end_);
  if (write_end_ >= 0) close(write_end_);
}

void PipedTerminal::Type(const std::string& bytes) {
  ASSERT_EQ(write(write_end_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

void PipedTerminal::EndInput() {
  close(write_end_);
  // The -1 tells the destructor that this end is already closed, so it is not closed twice.
  write_end_ = -1;
}

}  // namespace kubo::testing
