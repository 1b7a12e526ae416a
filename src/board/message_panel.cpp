// Clearing the MessagePanel.
#include "board/message_panel.h"

#include <string>

#include "core/game_error.h"
#include "core/sections.h"
#include "terminal/pc_colours.h"

namespace kubo {

void ClearMessagePanel(Console& console) {
  InSection(section::kScreens, [&] {
    const std::string blanks(kMessagePanelWidth, ' ');
    for (int row = kMessagePanelTop; row <= kMessagePanelBottom; ++row) {
      console.PrintAt(blanks, kLightGreyOnBlack, row, kMessagePanelLeft);
    }
  });
}

}  // namespace kubo
