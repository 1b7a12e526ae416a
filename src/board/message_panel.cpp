// Clearing the message panel and writing its texts at their places.
#include "board/message_panel.h"

#include <string>

#include "core/game_error.h"
#include "core/sections.h"
#include "terminal/pc_colours.h"

namespace kubo {

void ClearMessagePanel(Console& console) {
  // The steps of the game (20) clear it too; the clearing records its own section.
  InSection(section::kScreens, [&] {
    const std::string blanks(kMessagePanelWidth, ' ');
    for (int row = kMessagePanelTop; row <= kMessagePanelBottom; ++row) {
      console.PrintAt(blanks, kLightGreyOnBlack, row, kMessagePanelLeft);
    }
  });
}

void ShowPanelText(Console& console, const PanelText& text) {
  console.PrintAt(text.text, text.colours, text.row, text.column);
}

void ShowPanelTexts(Console& console, std::span<const PanelText> texts) {
  for (const PanelText& text : texts) ShowPanelText(console, text);
}

void MarkAnswerCell(Console& console, const PanelText& prompt, AnswerCell cell) {
  console.PrintAt(" ", prompt.colours, cell.row, cell.column);
}

bool AskYesNoAt(Console& console, AnswerCell cell) {
  return console.AskYesNo(cell.row, cell.column);
}

}  // namespace kubo
