// The console operations over the cell model and a terminal.
#include "terminal/console.h"

#include <vector>

#include "core/ascii_upper.h"
#include "core/game_error.h"
#include "core/sections.h"

namespace kubo {
namespace {

Key UpperCased(Key key) { return key.IsCharacter() ? Key(AsciiUpper(key.character())) : key; }

// Control characters and extended keys have no echo; the callers place the cursor
// again after them.
bool HasEcho(const Key& key) { return key.IsCharacter() && key.code() >= 32; }

}  // namespace

void Console::PrintAt(std::string_view text, Colours colours, int row, int column) {
  screen_.SetCurrentColours(colours);
  screen_.SetCursor(row, column);
  screen_.Write(text);
}

void Console::PrintLine(std::string_view text, Colours colours) {
  screen_.SetCurrentColours(colours);
  screen_.Write(text);
  screen_.BreakLine();
}

void Console::ClearScreen() { screen_.Clear(); }

void Console::MoveCursor(int row, std::optional<int> column) {
  int current = screen_.cursor_column();
  if (current > kScreenColumns) current = kScreenColumns;
  screen_.SetCursor(row, column.value_or(current));
}

void Console::WriteText(std::string_view text) { screen_.Write(text); }

void Console::WriteLine(std::string_view text) {
  screen_.Write(text);
  screen_.BreakLine();
}

void Console::TabTo(int column) {
  if (screen_.cursor_column() > column) {
    screen_.BreakLine();
    screen_.SetCursor(screen_.cursor_row(), column);
    return;
  }
  while (screen_.cursor_column() < column) screen_.Write(" ");
}

void Console::Flush() { terminal_.Present(screen_); }

Key Console::NextKey() {
  Flush();
  // Keys from a file or a pipe are read one at a time, as they are needed; typed ones
  // as far as the queue has room, the rest of a burst waiting in the terminal.
  const bool typed = terminal_.KeysAreTyped();
  const std::size_t room = typed ? kKeyQueueLimit - keys_.size() : (keys_.empty() ? 1 : 0);
  terminal_.TakePending(keys_, room);
  while (keys_.empty()) terminal_.WaitForKeys(keys_, std::nullopt, typed ? kKeyQueueLimit : 1);
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void Console::CutToKeyBuffer() {
  if (keys_.size() > kKeyBufferSize) keys_.resize(kKeyBufferSize);
  terminal_.TakePending(keys_, kKeyBufferSize - keys_.size());
  terminal_.DropPending();
}

void Console::Echo(const Key& key) {
  if (!HasEcho(key)) return;
  const char c = key.character();
  screen_.Write(std::string_view(&c, 1));
}

Key Console::WaitKey() {
  // Every wait for a key reports the error screen's section, whichever step waits.
  return InSection(section::kErrorScreen, [&] {
    Key key = UpperCased(NextKey());
    Echo(key);
    last_key_ = key;
    return key;
  });
}

void Console::Pause(int seconds) {
  Flush();
  const int64_t deadline = clock_.NowMs() + int64_t{seconds} * 1000;
  // Keys from a file or a pipe count as typed before the pause: they do not shorten
  // it, and they all stay for the reads after it.
  if (!terminal_.KeysAreTyped()) {
    KeyQueue none;
    terminal_.WaitForKeys(none, deadline, 0);
    return;
  }
  // Keys typed before the pause began stay queued, as far as the keyboard buffer
  // holds them, and do not shorten it.
  CutToKeyBuffer();
  while (clock_.NowMs() < deadline) {
    const std::size_t room = kKeyBufferSize - keys_.size();
    if (room == 0) {
      // While the buffer is full, a key is lost and does not end the pause.
      KeyQueue lost;
      if (!terminal_.WaitForKeys(lost, deadline, 1)) break;
      terminal_.DropPending();
      continue;
    }
    // A key that finds room ends the pause; what comes with it beyond the room is
    // lost.
    if (!terminal_.WaitForKeys(keys_, deadline, room)) break;
    if (keys_.size() >= kKeyBufferSize) terminal_.DropPending();
    break;
  }
}

std::string Console::InputLine() {
  std::string line;
  // Where each typed character was echoed, so Backspace can take it back even
  // across a wrapped row.
  std::vector<std::pair<int, int>> positions;
  for (;;) {
    const Key key = NextKey();
    if (!key.IsCharacter()) continue;  // extended keys do not edit this line
    const char c = key.character();
    if (key == kEnterKey) break;
    if (key == kBackspaceKey) {
      if (line.empty()) continue;
      line.pop_back();
      auto [row, column] = positions.back();
      positions.pop_back();
      screen_.SetCursor(row, column);
      screen_.Write(" ");
      screen_.SetCursor(row, column);
      continue;
    }
    if (static_cast<unsigned char>(c) < 32 || c == 127) continue;
    if (line.size() >= kMaxInputLength) continue;
    if (screen_.cursor_column() > kScreenColumns) {
      // Breaking the bottom row scrolls: what was typed moved up a row with it.
      if (screen_.cursor_row() == kScreenRows) {
        for (auto& position : positions) --position.first;
      }
      screen_.BreakLine();
    }
    positions.emplace_back(screen_.cursor_row(), screen_.cursor_column());
    screen_.Write(std::string_view(&c, 1));
    line += c;
  }
  screen_.BreakLine();
  return line;
}

bool Console::PagePrompt() {
  MoveCursor(24, 21);
  WriteText(kPagePromptText);
  return WaitKey() == Key('E');
}

bool Console::AskYesNo(int row, int column) {
  for (;;) {
    screen_.SetCursor(row, column);
    screen_.Write(" ");
    const Key key = WaitKey();
    if (key == Key('Y') || key == kEnterKey) return true;
    if (key == Key('N')) return false;
  }
}

}  // namespace kubo
