// Where the terminal's bytes go: the terminal for the game, a string for tests and
// benchmarks.
#ifndef KUBO_TERMINAL_OUTPUT_SINK_H_
#define KUBO_TERMINAL_OUTPUT_SINK_H_

#include <string>
#include <string_view>

namespace kubo {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Sends all of `bytes`; a failure throws a GameError with error value 57.
  virtual void Write(std::string_view bytes) = 0;
};

// Writes to the process's terminal (process_terminal::OutputDescriptor) in a way
// an end signal always gets through: when the terminal stops reading, the write waits
// for it together with the signals, and once an end signal has come it drops what
// the terminal has not taken (the next wait for a key ends the run).
class TerminalSink : public OutputSink {
 public:
  void Write(std::string_view bytes) override;
};

// Keeps everything written, for tests and byte counts.
class StringSink : public OutputSink {
 public:
  void Write(std::string_view bytes) override {
    text_.append(bytes);
    ++writes_;
  }
  const std::string& text() const { return text_; }
  int writes() const { return writes_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
  int writes_ = 0;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_OUTPUT_SINK_H_
