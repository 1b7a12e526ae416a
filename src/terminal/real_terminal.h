// The terminal the game runs on: the console's cell model drawn through terminfo on
// standard output, keys read from standard input in raw mode, signals and window
// sizes handled, and the terminal given back as it was on every way out.
#ifndef KUBO_TERMINAL_REAL_TERMINAL_H_
#define KUBO_TERMINAL_REAL_TERMINAL_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/clock.h"
#include "terminal/key_decoder.h"
#include "terminal/output_sink.h"
#include "terminal/renderer.h"
#include "terminal/repeat_query.h"
#include "terminal/screen.h"
#include "terminal/terminal.h"
#include "terminal/terminfo_caps.h"

namespace kubo {

// The environment setting that makes the game do without rep and ech, for emulators
// that claim a terminal type whose entry has them but do not have them themselves.
inline constexpr const char* kNoRepeatOrEraseSetting = "KUBOLAN_NO_REP_ECH";

// The game cannot run: no terminal on standard output, or one terminfo does not know.
// The message is meant for the player.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a window smaller than 80x25 is met. The game shows a notice in place of its
// screen, drops the keys typed meanwhile and waits until the window is large enough.
// The terminal check draws what fits of its screen, takes keys at any size, and its
// wait for keys returns (false) at each change of the window's size, so that it can
// draw again for the new one.
enum class SmallWindow { kNotice, kWhatFits };

class RealTerminal : public Terminal {
 public:
  // Opens standard output and input as the game's terminal. Throws
  // TerminalUnavailable when standard output is not a terminal or $TERM has no
  // terminfo entry. Standard input that is not a terminal still carries keys.
  static std::unique_ptr<RealTerminal> Open(Clock& clock,
                                            SmallWindow small_window = SmallWindow::kNotice);

  // A terminal over given parts, without taking over the process's terminal (no raw
  // mode, no signal handlers, the window taken to be 80x25): keys are read from
  // `input_fd`, output goes to `sink`. Open uses it with the real ones.
  RealTerminal(Clock& clock, const TerminfoCaps& caps, bool utf8, int input_fd,
               std::unique_ptr<OutputSink> sink, bool owns_process_terminal = false,
               SmallWindow small_window = SmallWindow::kNotice);

  // Gives the terminal back (see Restore).
  ~RealTerminal() override;

  RealTerminal(const RealTerminal&) = delete;
  RealTerminal& operator=(const RealTerminal&) = delete;

  void Present(const Screen& screen) override { Show(screen, false); }
  void PresentLast(const Screen& screen) override { Show(screen, true); }
  void InvalidateDisplay() override { renderer_.Invalidate(); }
  bool KeysAreTyped() const override { return input_is_terminal_; }
  void TakePending(KeyQueue& keys, std::size_t limit) override;
  void DropPending() override;
  bool WaitForKeys(KeyQueue& keys, std::optional<int64_t> deadline_ms, std::size_t limit) override;

  // Asks the terminal whether it repeats a character of several bytes (see
  // repeat_query.h), without waiting: rep for the blocks starts with the first frame
  // after an answer in time that says so. The answers are never keys, whenever they
  // come. Open asks where it can matter.
  void AskAboutRepeats();

  // Gives the terminal back as it was: cursor to column 1 of the line below the last
  // row shown, attributes and the alternate character set off, cursor visible,
  // keypad mode off, the saved settings. Called by the destructor; calling it again
  // does nothing. Skipped when the terminal belongs to another process group by then.
  void Restore();

  // The window size last seen.
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The terminal type the capabilities came from ("" for given ones).
  const std::string& terminal_type() const { return terminal_type_; }

 private:
  // Handles what signals asked for: ends the run, suspends, repaints, resizes.
  void HandleSignals();
  // The end signal that arrived, or SIGHUP when the terminal went first.
  static int EndSignalOrHangUp();
  // Waits until the game is in the terminal's foreground (it stays stopped in the
  // background until `fg`), then sets the terminal up for the game and paints it
  // again. An end signal or a terminal that is gone ends the wait and the run.
  void TakeTerminal();
  // The bytes that undo every mode the game sets: attributes, the alternate
  // character set, automatic margins and insert mode, the cursor's visibility, the
  // keypad mode.
  std::string ResetBytes() const;
  // Reads the window size and shows the game or the notice that it is too small.
  void RefreshSize();
  // Shows the screen, as the last frame or not (see Terminal::PresentLast).
  void Show(const Screen& screen, bool last);
  // Paints everything again from the last model presented.
  void Repaint();
  void Send(const std::string& bytes);
  // The bytes that leave the cursor below what the terminal shows.
  std::string LeaveBytes();
  // Reads at most `max_bytes` (1 at least) of what standard input has and decodes
  // them; returns how many it read, or nothing at the end of input.
  std::optional<std::size_t> ReadInput(std::size_t max_bytes);
  // Takes the terminal's answers the decoder found.
  void TakeAnswers();
  // Reads, without waiting, what standard input has ready until `limit` keys are
  // decoded.
  void ReadReady(std::size_t limit);
  // Moves at most `limit` decoded keys to `keys`. Keys typed while the window is too
  // small have no screen to go to: they are dropped.
  void Deliver(KeyQueue& keys, std::size_t limit);
  bool WindowTooSmall() const { return rows_ < kScreenRows || columns_ < kScreenColumns; }
  // Whether the notice stands in place of the screen.
  bool ShowsNotice() const { return small_window_ == SmallWindow::kNotice && WindowTooSmall(); }

  Clock& clock_;
  TerminfoCaps caps_;
  Renderer renderer_;
  KeyDecoder decoder_;
  std::optional<RepeatQuery> repeat_query_;  // once asked
  // Keys decoded and not yet delivered. A read takes no more bytes than the keys
  // asked for, but the decoder may finish keys it held from before: those wait here.
  KeyQueue decoded_;
  int input_fd_;
  std::unique_ptr<OutputSink> sink_;
  bool owns_process_terminal_;
  SmallWindow small_window_;
  std::string terminal_type_;
  Screen last_;
  int rows_ = kScreenRows;
  int columns_ = kScreenColumns;
  bool presented_ = false;
  bool last_presented_ = false;  // the model last presented is the last frame
  bool notice_shown_ = false;
  bool size_changed_ = false;  // since the last wait for keys
  bool input_ended_ = false;
  bool input_is_terminal_ = false;  // keys from a terminal, not a pipe or a file
  bool restored_ = false;
};

// The bytes that undo every mode the game sets on a terminal with `caps`: attributes,
// the alternate character set, automatic margins and insert mode, the cursor's
// visibility, the keypad mode.
std::string ModeResetBytes(const TerminfoCaps& caps);

// Whether the locale the player chose (LC_ALL, LC_CTYPE, LANG) uses UTF-8.
bool LocaleUsesUtf8();

}  // namespace kubo

#endif  // KUBO_TERMINAL_REAL_TERMINAL_H_
