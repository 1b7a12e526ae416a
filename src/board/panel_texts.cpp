// Writing the MessagePanel's texts at their places.
#include "board/panel_texts.h"

namespace kubo {

// Hands each text, with its colours and place, to the console, which does the writing and the key
// reading; texts in a span go in order, so a later one overwrites shared cells.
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
