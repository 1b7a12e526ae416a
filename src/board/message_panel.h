// The MessagePanel: the three rows in the middle of the board where every prompt and
// message of play is written.
#ifndef KUBO_BOARD_MESSAGE_PANEL_H_
#define KUBO_BOARD_MESSAGE_PANEL_H_

#include "terminal/console.h"

namespace kubo {

// The panel covers rows 13 to 15, columns 35 to 63.
inline constexpr int kMessagePanelTop = 13;
inline constexpr int kMessagePanelBottom = 15;
inline constexpr int kMessagePanelLeft = 35;
inline constexpr int kMessagePanelWidth = 29;

// Writes 29 blanks at column 35 of rows 13, 14 and 15, in light grey on black.
void ClearMessagePanel(Console& console);

}  // namespace kubo

#endif  // KUBO_BOARD_MESSAGE_PANEL_H_
