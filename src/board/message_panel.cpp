// Clearing the MessagePanel.
#include "board/message_panel.h"

#include <string>

#include "console/game_error.h"

namespace kubo {
namespace {

constexpr int kPanelSection = 999;

}  // namespace

void ClearMessagePanel(Console& console) {
  InSection(kPanelSection, [&] {
    const std::string blanks(kMessagePanelWidth, ' ');
    for (int row = kMessagePanelTop; row <= kMessagePanelBottom; ++row) {
      console.PrintAt(blanks, 7, 0, row, kMessagePanelLeft);
    }
  });
}

}  // namespace kubo
