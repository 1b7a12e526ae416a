// The console operations every screen of the game is drawn and read with:
// positioned coloured output, the cursor, clearing, key input with upper-casing and
// echo, timed pauses, typed lines, the page prompt and the yes/no answer loop.
#ifndef KUBO_TERMINAL_CONSOLE_H_
#define KUBO_TERMINAL_CONSOLE_H_

#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "terminal/screen.h"
#include "terminal/terminal.h"

namespace kubo {

class Console {
 public:
  Console(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}

  // Sets the current colours, puts the cursor at (row, column) and writes the text.
  void PrintAt(std::string_view text, Colours colours, int row, int column);
  // Sets the current colours, writes the text at the cursor and breaks the line.
  void PrintLine(std::string_view text, Colours colours);
  // Fills the screen with blanks in the current background; cursor to (1, 1).
  void ClearScreen();
  // Puts the cursor at the row, keeping its column when none is given.
  void MoveCursor(int row, std::optional<int> column = std::nullopt);
  // Writes at the cursor in the current colours.
  void WriteText(std::string_view text);
  // Writes at the cursor in the current colours, then breaks the line.
  void WriteLine(std::string_view text);
  // Writes blanks up to the column; from beyond it, goes to that column of the next row.
  void TabTo(int column);

  // Waits for a key, upper-cases a-z, echoes it at the cursor and returns it.
  Key WaitKey();
  // The key WaitKey returned last.
  const Key& LastKey() const { return last_key_; }
  // Waits the seconds, or until a key arrives during the wait; the key stays queued.
  void Pause(int seconds);
  // Reads a typed line at the cursor with echo and Backspace, ended by Enter; the
  // cursor then stands at column 1 of the next row.
  std::string InputLine();
  // Writes the page prompt at row 24, column 21, waits for a key; true for "E".
  bool PagePrompt();
  // The answer loop of a yes/no question at (row, column): true for "Y" or Enter,
  // false for "N"; any other key asks again at the same cell.
  bool AskYesNo(int row, int column);

  // Sends the cell model to the terminal (the console does this itself before every
  // wait; the program calls it before it ends without a wait).
  void Flush();

  // Sends the cell model as the program's last frame before it ends: the terminal
  // goes back to the shell, its blanks in the terminal's own colours.
  void FlushLast() { terminal_.PresentLast(screen_); }

  // Makes the next flush repaint the whole terminal, not only what changed.
  void RepaintTerminal() { terminal_.InvalidateDisplay(); }

  const Screen& screen() const { return screen_; }
  Clock& clock() { return clock_; }

  // The longest line InputLine accepts.
  static constexpr std::size_t kMaxInputLength = 255;
  // The keys the keyboard buffer holds, as the PC's did: keys typed ahead beyond them
  // are dropped while it is full, so a paste costs at most this many refusals.
  static constexpr std::size_t kKeyBufferSize = 15;

 private:
  // Takes the next key from the queue, waiting for one when it is empty.
  Key NextKey();
  // Moves the keys that arrived into the queue while it has room; the rest are lost.
  void Admit(KeyQueue& arrived);
  // Adds what the terminal has already, without waiting.
  void TakePending();
  // Waits for more keys until the clock reaches `deadline_ms` (see
  // Terminal::WaitForKeys); true when any arrived, kept or not.
  bool WaitForKeys(std::optional<int64_t> deadline_ms);
  void Echo(const Key& key);

  Terminal& terminal_;
  Clock& clock_;
  Screen screen_;
  KeyQueue keys_;  // the keyboard buffer, at most kKeyBufferSize keys
  Key last_key_;
};

// The text of the page prompt.
inline constexpr std::string_view kPagePromptText = "Press <ANY KEY> to Continue, <E> to End";

}  // namespace kubo

#endif  // KUBO_TERMINAL_CONSOLE_H_
