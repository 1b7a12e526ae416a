// The real terminal for tests: keys written into a pipe, output kept in a string, and
// no terminal of the process touched.
#ifndef KUBO_TESTS_SUPPORT_PIPED_TERMINAL_H_
#define KUBO_TESTS_SUPPORT_PIPED_TERMINAL_H_

#include <memory>
#include <string>

#include "core/clock.h"
#include "terminal/output_sink.h"
#include "terminal/real_terminal.h"
#include "terminal/terminfo_caps.h"

namespace kubo::testing {

class PipedTerminal {
 public:
  // A terminal with tmux-like capabilities in a UTF-8 locale, on `clock`.
  explicit PipedTerminal(Clock& clock);
  // A terminal with the given capabilities, in a UTF-8 locale or not.
  PipedTerminal(Clock& clock, const TerminfoCaps& caps, bool utf8);
  ~PipedTerminal();
  PipedTerminal(const PipedTerminal&) = delete;
  PipedTerminal& operator=(const PipedTerminal&) = delete;

  RealTerminal& terminal() { return *terminal_; }
  // Everything the terminal sent.
  StringSink& sink() { return *sink_; }

  // Sends the bytes as typed keys.
  void Type(const std::string& bytes);
  // Closes the keys' end of the pipe: the input ends.
  void EndInput();

 private:
  int read_end_ = -1;
  int write_end_ = -1;
  StringSink* sink_ = nullptr;
  std::unique_ptr<RealTerminal> terminal_;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_PIPED_TERMINAL_H_
