// The row-24 line of a long wait for the directory's lock.
#include "flow/lock_wait_line.h"

#include <string>

#include "core/end_requested.h"
#include "core/game_error.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

// Sends the screen; a terminal that cannot show it (gone with a hang-up, during the
// save made after one) does not stop the wait, which the file work needs either way.
void Show(Console& console) {
  try {
    console.Flush();
  } catch (const GameError&) {
  } catch (const EndRequested&) {
  }
}

}  // namespace

void LockWaitLine::WaitingForLock() {
  const Screen& screen = console_.screen();
  for (int column = 1; column <= kScreenColumns; ++column) {
    row_[column - 1] = screen.At(kLockWaitRow, column);
  }
  cursor_row_ = screen.cursor_row();
  cursor_column_ = screen.cursor_column();
  colours_ = screen.current_colours();
  console_.PrintAt(std::string(kScreenColumns, ' '), kLightGreyOnBlack, kLockWaitRow, 1);
  console_.PrintAt(kLockWaitText, kLightGreyOnBlack, kLockWaitRow, 1);
  Show(console_);
}

void LockWaitLine::LockWaitOver() {
  // The row again, one run of cells of one colour pair at a time.
  int start = 1;
  while (start <= kScreenColumns) {
    int end = start;
    std::string text;
    while (end <= kScreenColumns && row_[end - 1].colours == row_[start - 1].colours) {
      text += static_cast<char>(row_[end - 1].character);
      ++end;
    }
    console_.PrintAt(text, row_[start - 1].colours, kLockWaitRow, start);
    start = end;
  }
  console_.PrintAt("", colours_, cursor_row_, cursor_column_);
  Show(console_);
}

}  // namespace kubo
