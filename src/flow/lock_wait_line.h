// The line that tells the player why nothing happens while the game waits for another
// game of the directory to finish with the files: after a second of waiting, row 24
// (below the board) says so, and the row is as it was again once the wait is over.
#ifndef KUBO_FLOW_LOCK_WAIT_LINE_H_
#define KUBO_FLOW_LOCK_WAIT_LINE_H_

#include <array>
#include <string_view>

#include "files/directory_lock.h"
#include "terminal/console.h"

namespace kubo {

inline constexpr std::string_view kLockWaitText =
    "Waiting for another game to finish with the files...";
inline constexpr int kLockWaitRow = 24;

class LockWaitLine : public LockWaitObserver {
 public:
  // `console` must outlive the line.
  explicit LockWaitLine(Console& console) : console_(console) {}

  // Shows the line, keeping what the row, the cursor and the colours were.
  void WaitingForLock() override;
  // Puts the row, the cursor and the colours back.
  void LockWaitOver() override;

 private:
  Console& console_;
  std::array<Cell, kScreenColumns> row_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  Colours colours_;
};

}  // namespace kubo

#endif  // KUBO_FLOW_LOCK_WAIT_LINE_H_
