// The full-screen yes/no question.
#include "board/yes_no_screen.h"

namespace kubo {
namespace {

constexpr int kQuestionRow = 11;
constexpr std::string_view kYesNo = "<Y/n>";

}  // namespace

bool AskYesNoScreen(Console& console, const YesNoScreen& screen) {
  // For the top-player question, 40 characters from column 20, the blank falls on column 60,
  // "<Y/n>" starts at 61 and the answer cell is 66.
  const int yes_no_column = screen.column + static_cast<int>(screen.question.size()) + 1;
  const int answer_column = yes_no_column + static_cast<int>(kYesNo.size());
  for (;;) {
    console.ClearScreen();
    console.PrintAt(screen.question, screen.colours, kQuestionRow, screen.column);
    console.PrintAt(kYesNo, kLightGreyOnBlack, kQuestionRow, yes_no_column);
    // Written last, so that the cursor stands just behind the answer cell while the key is
    // awaited.
    console.PrintAt(" ", kLightGreyOnBlack, kQuestionRow, answer_column);
    const Key key = console.WaitKey();
    if (key == Key('N')) return false;
    if (key == Key('Y') || key == kEnterKey) return true;
  }
}

}  // namespace kubo
