// The full-screen yes/no question: the screen cleared, the question on row 11 with
// "<Y/n>" one blank after it, and the answer read after that.
#ifndef KUBO_BOARD_YES_NO_SCREEN_H_
#define KUBO_BOARD_YES_NO_SCREEN_H_

#include <string_view>

#include "terminal/console.h"
#include "terminal/pc_colours.h"

namespace kubo {

struct YesNoScreen {
  std::string_view question;
  Colours colours;
  int column;
};

// After a rewritten high-score table.
inline constexpr YesNoScreen kTopPlayersQuestion = {"Do You Want to View the Top Player List?",
                                                    kGreenOnBlack, 20};
// After a game.
inline constexpr YesNoScreen kPlayAgainQuestion = {"Do You Want to Play Another Game?",
                                                   kBlinkingLightGreyOnBlack, 23};

// Clears the screen (in the background last set) and asks, on a cleared screen again
// after any other key, until "Y" or Enter (true) or "N" (false) answers.
bool AskYesNoScreen(Console& console, const YesNoScreen& screen);

}  // namespace kubo

#endif  // KUBO_BOARD_YES_NO_SCREEN_H_
