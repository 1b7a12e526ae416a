// Clearing the MessagePanel.
#include "board/message_panel.h"

#include <string>

#include "console/game_error.h"
#include "console/pc_colours.h"
#include "console/sections.h"

namespace kubo {

void ClearMessagePanel(Console& console) {
  InSection(section::kClearMessagePanel, [&] {
    const std::string blanks(kMessagePanelWidth, ' ');
    for (int row = kMessagePanelTop; row <= kMessagePanelBottom; ++row) {
      console.PrintAt(blanks, kLightGreyOnBlack, row, kMessagePanelLeft);
    }
  });
}

}  // namespace kubo
