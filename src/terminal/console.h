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
  // Of the typed keys waiting when it begins only the keyboard buffer's first stay;
  // keys from a file or a pipe all stay, and none of them ends it.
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
  // The most keys the console takes from the terminal ahead of their reads; the
  // terminal keeps the rest of a longer burst until they are read.
  static constexpr std::size_t kKeyQueueLimit = 256;
  // The keys the keyboard buffer keeps across a pause, as the PC's did. A pause
  // (every refusal is one) begins by cutting the keys that wait to their first 15,
  // and drops a key that comes while 15 wait, so a paste costs at most 16 refusals.
  // Keys that come while the program reads a key or a line are all taken, however
  // fast they come.
  static constexpr std::size_t kKeyBufferSize = 15;

 private:
  // Takes the next key from the queue, waiting for one when it is empty.
  Key NextKey();
  // Cuts the keys that wait, the queue's and the terminal's, to the keyboard
  // buffer's first ones.
  void CutToKeyBuffer();
  void Echo(const Key& key);

  Terminal& terminal_;
  Clock& clock_;
  Screen screen_;
  KeyQueue keys_;  // the keys taken ahead of their reads, at most kKeyQueueLimit
  Key last_key_;
};

// The text of the page prompt.
inline constexpr std::string_view kPagePromptText = "Press <ANY KEY> to Continue, <E> to End";

}  // namespace kubo

#endif  // KUBO_TERMINAL_CONSOLE_H_
