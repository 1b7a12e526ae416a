// The console operations over the cell model and a terminal.
#include "terminal/console.h"

#include <vector>

#include "core/ascii_upper.h"
#include "core/game_error.h"
#include "core/sections.h"

namespace kubo {
namespace {

constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';

Key UpperCased(Key key) {
  if (key.size() == 1) key[0] = AsciiUpper(key[0]);
  return key;
}

// Control characters and extended keys have no echo; the callers place the cursor
// again after them.
bool HasEcho(const Key& key) { return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32; }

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

void Console::Admit(KeyQueue& arrived) {
  for (Key& key : arrived) {
    if (keys_.size() >= kKeyBufferSize) break;
    keys_.push_back(std::move(key));
  }
  arrived.clear();
}

void Console::TakePending() {
  KeyQueue arrived;
  terminal_.TakePending(arrived);
  Admit(arrived);
}

bool Console::WaitForKeys(std::optional<int64_t> deadline_ms) {
  KeyQueue arrived;
  const bool any = terminal_.WaitForKeys(arrived, deadline_ms);
  Admit(arrived);
  return any;
}

Key Console::NextKey() {
  Flush();
  TakePending();
  while (keys_.empty()) WaitForKeys(std::nullopt);
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void Console::Echo(const Key& key) {
  if (HasEcho(key)) screen_.Write(key);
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
  // Keys typed before the pause began stay queued and do not shorten it. A key that
  // finds the buffer full is lost and does not end it either.
  TakePending();
  const std::size_t before = keys_.size();
  const int64_t deadline = clock_.NowMs() + int64_t{seconds} * 1000;
  while (keys_.size() == before && clock_.NowMs() < deadline) {
    if (!WaitForKeys(deadline)) break;
  }
}

std::string Console::InputLine() {
  std::string line;
  // Where each typed character was echoed, so Backspace can take it back even
  // across a wrapped row.
  std::vector<std::pair<int, int>> positions;
  for (;;) {
    Key key = NextKey();
    if (key.size() != 1) continue;  // extended keys do not edit this line
    const char c = key[0];
    if (c == kEnter) break;
    if (c == kBackspace) {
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
    screen_.Write(key);
    line += c;
  }
  screen_.BreakLine();
  return line;
}

bool Console::PagePrompt() {
  MoveCursor(24, 21);
  WriteText(kPagePromptText);
  return WaitKey() == "E";
}

bool Console::AskYesNo(int row, int column) {
  for (;;) {
    screen_.SetCursor(row, column);
    screen_.Write(" ");
    const Key key = WaitKey();
    if (key == "Y" || key == std::string(1, kEnter)) return true;
    if (key == "N") return false;
  }
}

}  // namespace kubo
