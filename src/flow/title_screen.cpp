// The title screen and its key loop.
#include "flow/title_screen.h"

#include <string>

#include "console/sections.h"
#include "rules/fixed_values.h"

namespace kubo {

namespace {

// Our own credit, contact and author lines.
constexpr std::string_view kCreditLine = "The KUBOLANDIA developers";
constexpr std::string_view kContactLine = "Problems? Tell the maintainers.";
constexpr std::string_view kAuthorCredit = "KUBOLANDIA team";

void DrawTitle(Console& console) {
  console.ClearScreen();
  console.PrintAt("K U B O   L A N D I A", 2, 0, 1, 29);
  console.PrintAt("By", 7, 0, 3, 39);
  console.PrintAt(kCreditLine, 5, 0, 5, 29);
  console.PrintAt(kContactLine, 4, 0, 6, 29);
  console.PrintAt("Version      Release Date      Author", 1, 0, 8, 21);
  const std::string release_row = std::string(kProgramVersion) + std::string(10, ' ') +
                                  std::string(kReleaseDate) + std::string(5, ' ') +
                                  std::string(kAuthorCredit);
  console.PrintAt(release_row, 7, 0, 9, 23);
}

void DrawChoices(Console& console) {
  console.PrintAt("ANSI support required to play this game!", 0, 7, 18, 20);
  console.PrintAt("Press ( ) to return to DOS", 5, 0, 20, 27);
  console.PrintAt("X", 3, 0, 20, 34);
  console.PrintAt("Press (      ) to continue", 4, 0, 21, 27);
  console.PrintAt("RETURN", 3, 0, 21, 34);
}

}  // namespace

Step TitleScreen(ProgramContext& ctx) {
  return InSection(section::kTitleScreen, [&] {
    Console& console = ctx.console;
    DrawTitle(console);
    // A key pressed during the pause ends it and is read by the key loop below.
    console.Pause(3);
    DrawChoices(console);
    for (;;) {
      console.PrintAt(" ", 3, 0, 21, 53);
      const Key key = console.WaitKey();
      if (key == "X") return Step::kExit;
      if (key == "\r") return Step::kNameEntry;
    }
  });
}

}  // namespace kubo
