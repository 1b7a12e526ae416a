// A terminal for tests: keys arrive at chosen times on a virtual clock, waits advance
// that clock without sleeping, and every screen the console presents can be read.
#ifndef KUBO_TESTS_SUPPORT_SCRIPTED_TERMINAL_H_
#define KUBO_TESTS_SUPPORT_SCRIPTED_TERMINAL_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/key_printer.h"
#include "support/virtual_clock.h"
#include "terminal/screen.h"
#include "terminal/terminal.h"

namespace kubo::testing {

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(VirtualClock& clock) : clock_(clock) {}

  // A key pressed `delay_ms` after the program next starts waiting for input (a
  // WaitKey, a typed line or a pause), so 0 means "as soon as it is asked for".
  void Press(const Key& key, int64_t delay_ms = 0);
  // Each character of `text` as a key, one per wait, each as soon as it is asked for.
  void Type(std::string_view text);
  // A key pressed at a fixed time on the virtual clock (a time already past means it
  // was typed before the program looked: it is pending when the program looks).
  void PressAt(const Key& key, int64_t at_ms);

  // Every character of `text` as a key, all arriving together `delay_ms` after the
  // program next starts waiting, as a paste does.
  void Paste(std::string_view text, int64_t delay_ms = 0);
  // Makes the keys come from a file or a pipe, not typed on a keyboard: the console
  // reads them one at a time, and no pause waits for them or drops any.
  void KeysFromAFile() { keys_are_typed_ = false; }

  // The end of the keyboard input (a pipe or a file of keys at its end), `delay_ms`
  // after the program next starts waiting, in its place among the keys: from then on
  // every wait for a key throws KeyboardInputEnded, as the real terminal does, and a
  // pause runs out. Without it, a wait for a key after the last scripted one fails
  // with 57 as a plain failure of the terminal.
  void EndInput(int64_t delay_ms = 0);

  // A signal that ends the program (SIGHUP, SIGTERM, SIGINT or SIGQUIT) arriving
  // `delay_ms` after the program next starts waiting, in its place among the keys:
  // that wait and every later one throw EndRequested with 128 plus the signal, as
  // the real terminal does.
  void Signal(int signal_number, int64_t delay_ms = 0);

  // Runs `hook` whenever the program starts waiting for input (a WaitKey, a typed line
  // or a pause), before any key of the wait is delivered: a test looks at the program
  // there, or plays another game's part at that moment.
  void OnWait(std::function<void()> hook) { wait_hook_ = std::move(hook); }

  // The first present of a screen that shows `text` somewhere in a row ("" for any
  // screen) fails with 57, as a write to a terminal that has gone bad does.
  void FailPresentShowing(std::string text) { fail_showing_ = std::move(text); }

  // Keys not yet delivered (or dropped).
  std::size_t keys_left() const { return script_.size(); }
  // How many keys DropPending dropped.
  int dropped() const { return dropped_; }

  // The screen as last presented, and how many times the console presented.
  const Screen& presented() const { return presented_; }
  int presents() const { return presents_; }

  // Keeps a copy of every presented screen from now on (for tests that look at a
  // screen the program has left again).
  void KeepHistory() { keep_history_ = true; }
  const std::vector<Screen>& history() const { return history_; }

  // How many times the console asked for a whole repaint.
  int invalidations() const { return invalidations_; }

  // Whether the screen last presented came as the program's last frame.
  bool presented_last() const { return presented_last_; }

  void Present(const Screen& screen) override;
  void PresentLast(const Screen& screen) override {
    Present(screen);
    presented_last_ = true;
  }
  void InvalidateDisplay() override { ++invalidations_; }
  bool KeysAreTyped() const override { return keys_are_typed_; }
  void TakePending(KeyQueue& keys, std::size_t limit) override;
  void DropPending() override;
  bool WaitForKeys(KeyQueue& keys, std::optional<int64_t> deadline_ms, std::size_t limit) override;

 private:
  struct Event {
    Key key;
    int end_signal = 0;            // a signal in place of a key
    std::optional<int64_t> at_ms;  // fixed arrival time, once known
    int64_t delay_ms = 0;          // for keys timed from the start of a wait
    bool with_previous = false;    // arrives with the event before it (a paste)
    bool input_end = false;        // the end of the keyboard input in place of a key
  };

  // Fixes the arrival time of the next event, and of the events that come with it.
  void TimeFront();
  // Whether the next event is a key that has arrived by now.
  bool KeyPending() const;

  VirtualClock& clock_;
  std::deque<Event> script_;
  int end_signal_ = 0;        // once it arrived, every wait ends this way
  bool input_ended_ = false;  // once it came, no key comes any more
  bool keys_are_typed_ = true;
  int dropped_ = 0;
  Screen presented_;
  int presents_ = 0;
  int invalidations_ = 0;
  bool presented_last_ = false;
  bool keep_history_ = false;
  std::vector<Screen> history_;
  std::function<void()> wait_hook_;
  std::optional<std::string> fail_showing_;
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_SCRIPTED_TERMINAL_H_
