// What the console needs from a terminal: to show its cell model and to deliver keys.
// The real terminal (terminfo output, raw keys) and the scripted terminal of the
// tests both implement it.
#ifndef KUBO_TERMINAL_TERMINAL_H_
#define KUBO_TERMINAL_TERMINAL_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "core/end_requested.h"
#include "terminal/key.h"
#include "terminal/screen.h"

namespace kubo {

// The keys that have arrived and wait for their reads, the first first.
using KeyQueue = std::deque<Key>;

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Makes the terminal show `screen`, sending only what differs from what it
  // shows already.
  virtual void Present(const Screen& screen) = 0;

  // Makes the terminal show `screen` as the program's last frame, after which the
  // terminal goes back to what ran the program: its blanks may be left in the
  // terminal's own colours, as a clear leaves them.
  virtual void PresentLast(const Screen& screen) { Present(screen); }

  // Makes the next Present send every cell, whatever the terminal shows already
  // (the redraw command mends a garbled screen this way).
  virtual void InvalidateDisplay() = 0;

  // Whether the keys are typed on a keyboard while the program runs. Keys from a
  // file or a pipe are there before the program asks for them: the console reads
  // them one at a time as it needs them, and none of them ends a pause or is
  // dropped by one.
  virtual bool KeysAreTyped() const = 0;

  // Only keys are delivered, dropped or counted: what a terminal sends in answer to
  // a query of the program's own is no key, so it takes no room and ends no wait.

  // Appends to `keys` at most `limit` of the keys that have arrived already, without
  // waiting; the others stay in the terminal for a later read. An end signal that came
  // meanwhile ends the run here as it does in a wait (EndRequested).
  virtual void TakePending(KeyQueue& keys, std::size_t limit) = 0;

  // Drops every key that has arrived already, however many.
  virtual void DropPending() = 0;

  // Waits until another key arrives (appends at most `limit` of the keys that came,
  // returns true) or until the console's clock reaches `deadline_ms` (returns false);
  // with no deadline it waits for a key. With a limit of 0 it takes no key and waits
  // for the deadline, which it then needs. The end of input throws
  // KeyboardInputEnded. A terminal may also return false early when its caller has
  // something to do (the terminal check: its window changed size).
  virtual bool WaitForKeys(KeyQueue& keys, std::optional<int64_t> deadline_ms,
                           std::size_t limit) = 0;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_TERMINAL_H_
