// The message panel: the three rows in the middle of the board where every prompt and
// message of play is written, the table of its texts (where each stands and in which
// colours) and the cells where the answers to them are read. The turn's prompts and
// the quit dialog say which text to show; this table says where.
#ifndef KUBO_BOARD_MESSAGE_PANEL_H_
#define KUBO_BOARD_MESSAGE_PANEL_H_

#include <array>
#include <span>
#include <string_view>

#include "terminal/console.h"
#include "terminal/pc_colours.h"

namespace kubo {

// The panel covers rows 13 to 15, columns 35 to 63.
inline constexpr int kMessagePanelTop = 13;
inline constexpr int kMessagePanelBottom = 15;
inline constexpr int kMessagePanelLeft = 35;
inline constexpr int kMessagePanelWidth = 29;

// Writes 29 blanks at column 35 of rows 13, 14 and 15, in light grey on black.
void ClearMessagePanel(Console& console);

struct PanelText {
  std::string_view text;
  Colours colours;
  int row;
  int column;
};

// The cell where an answer key is read: a blank goes there and the key echoes after it.
struct AnswerCell {
  int row;
  int column;
};

namespace panel {

// The command prompt, and the count of dice to change read after it.
inline constexpr PanelText kCommandPrompt = {"Change How Many Dice?: ", kYellowOnBlack, 13, 35};
inline constexpr AnswerCell kCommandAnswer = {13, 58};
// Below it, the dice to change; their digits echo side by side after the text.
inline constexpr PanelText kChangeWhichDice = {"Change Which Dice?   : ", kYellowOnBlack, 15, 35};

// The category, then the game below it.
inline constexpr PanelText kChooseCategory = {"Choose Category (1-9,A-D): ", kLightGreyOnBlack, 13,
                                              35};
inline constexpr AnswerCell kCategoryAnswer = {13, 62};
inline constexpr PanelText kChooseGame = {"Choose Game (1-3): ", kLightGreyOnBlack, 15, 38};
inline constexpr AnswerCell kGameAnswer = {15, 57};

// The refusals.
inline constexpr PanelText kInvalidResponse = {" INVALID RESPONSE!! ", kBlinkingLightGreyOnBlack,
                                               14, 37};
inline constexpr PanelText kAlreadyUsed = {"Category/Game Already Used !", kBlinkingLightGreyOnBlue,
                                           14, 35};

// The end of a game.
inline constexpr PanelText kGameOver = {"THE GAME IS OVER !!", kBlueOnLightGrey, 14, 38};

// The quit dialog: the question, the save offer and the saving.
inline constexpr std::array<PanelText, 3> kSureToQuit = {{
    {"Are  You  Sure  You", kGreenOnBlack, 13, 38},
    {"Want to Quit?", kGreenOnBlack, 15, 38},
    {"<Y/n>", kBlackOnLightGrey, 15, 52},
}};
inline constexpr AnswerCell kSureToQuitAnswer = {15, 57};
inline constexpr std::array<PanelText, 4> kSaveThisGame = {{
    {"Want to  Save  This  Game", kGreenOnBlack, 13, 35},
    {"So You Can  Pick  Up Play", kGreenOnBlack, 14, 35},
    {"Next Time You Play?", kGreenOnBlack, 15, 35},
    {"<Y/n>", kBlackOnLightGrey, 15, 55},
}};
inline constexpr AnswerCell kSaveThisGameAnswer = {15, 60};
inline constexpr PanelText kSaveInProgress = {"GAME SAVE IN PROGRESS !!", kBlinkingBlueOnLightGrey,
                                              14, 37};

}  // namespace panel

// Writes the text at its place in its colours.
void ShowPanelText(Console& console, const PanelText& text);
// Writes the texts in order.
void ShowPanelTexts(Console& console, std::span<const PanelText> texts);
// Writes the blank of the answer cell in the colours of its prompt, which leaves the
// cursor behind it for the key's echo.
void MarkAnswerCell(Console& console, const PanelText& prompt, AnswerCell cell);
// The yes/no answer loop at the cell: true for "Y" or Enter, false for "N".
bool AskYesNoAt(Console& console, AnswerCell cell);

}  // namespace kubo

#endif  // KUBO_BOARD_MESSAGE_PANEL_H_
