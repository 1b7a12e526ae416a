// The title screen and its key loop.
#include "flow/title_screen.h"

#include <string>

#include "core/program_identity.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

// Our own credit, contact and author lines.
constexpr std::string_view kCreditLine = "The KUBOLANDIA developers";
constexpr std::string_view kContactLine = "Problems? Tell the maintainers.";
constexpr std::string_view kAuthorCredit = "KUBOLANDIA team";

void DrawTitle(Console& console) {
  console.ClearScreen();
  console.PrintAt("K U B O   L A N D I A", kGreenOnBlack, 1, 29);
  console.PrintAt("By", kLightGreyOnBlack, 3, 39);
  console.PrintAt(kCreditLine, kMagentaOnBlack, 5, 29);
  console.PrintAt(kContactLine, kRedOnBlack, 6, 29);
  console.PrintAt("Version      Release Date      Author", kBlueOnBlack, 8, 21);
  // The gaps are fixed at ten and five blanks, so the columns don't adjust: a version one
  // character longer moves the date and the author one column right of their headings.
  const std::string release_row = std::string(kProgramVersion) + std::string(10, ' ') +
                                  std::string(kReleaseDate) + std::string(5, ' ') +
                                  std::string(kAuthorCredit);
  console.PrintAt(release_row, kLightGreyOnBlack, 9, 23);
}

// Doesn't clear the screen, so it must run after DrawTitle, whose ClearScreen would wipe these
// lines.
void DrawChoices(Console& console) {
  console.PrintAt("ANSI support required to play this game!", kBlackOnLightGrey, 18, 20);
  console.PrintAt("Press ( ) to return to DOS", kMagentaOnBlack, 20, 27);
  // Fills the blank between the brackets: the text starts in column 27, its "(" is in 33, so the
  // key goes in 34.
  console.PrintAt("X", kCyanOnBlack, 20, 34);
  console.PrintAt("Press (      ) to continue", kRedOnBlack, 21, 27);
  console.PrintAt("RETURN", kCyanOnBlack, 21, 34);
}

}  // namespace

Step TitleScreen(Console& console) {
  DrawTitle(console);
  // A key pressed during the pause ends it and is read by the key loop below.
  console.Pause(3);
  DrawChoices(console);
  for (;;) {
    // The prompt's 26 characters fill columns 27 to 52, so this blank lands just after it.
    console.PrintAt(" ", kCyanOnBlack, 21, 53);
    const Key key = console.WaitKey();
    if (key == Key('X')) return Step::kExit;
    // Any other key falls through, and the loop waits again.
    if (key == kEnterKey) return Step::kNameEntry;
  }
}

}  // namespace kubo
