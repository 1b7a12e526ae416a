// The top-players screens.
#include "turn/top_players_screen.h"

#include <optional>
#include <string>
#include <string_view>

#include "board/yes_no_screen.h"
#include "core/game_error.h"
#include "core/number_text.h"
#include "core/sections.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

constexpr std::string_view kListTitle = "KUBOLANDIA        TOP        PLAYERS";
constexpr std::string_view kListHeading =
    "Player's Name                    Score  Player's Name                    Score";
constexpr int kFirstListRow = 5;  // the row before the first entry of a column
constexpr int kLastListRow = 20;
constexpr int kLeftColumn = 1;
constexpr int kRightColumn = 41;
constexpr int kScoreWidth = 6;

void DrawListHead(Console& console) {
  console.ClearScreen();
  console.PrintAt(kListTitle, kRedOnBlack, 1, 22);
  console.PrintAt(kListHeading, kCyanOnBlack, 3, 1);
}

}  // namespace

void OfferTopPlayers(Console& console, FileLayer& files) {
  if (AskYesNoScreen(console, kTopPlayersQuestion)) ShowTopPlayers(console, files);
}

void ShowTopPlayers(Console& console, FileLayer& files) {
  // Offered after a quit too (999), so the list records its own section.
  InSection(section::kGame, [&] {
    DrawListHead(console);
    int left_row = kFirstListRow;
    int right_row = kFirstListRow;
    HighScoreReader entries(files.OpenForInput(kHighScoreFileName), HighScoreReach::kListEnd);
    for (;;) {
      const std::optional<HighScoreEntry> entry = ReadListEntry(entries);
      if (!entry) break;
      // The entry is placed before it is tested, so a full page asks for the next
      // one even when that turns out to be empty.
      int row = 0;
      int column = 0;
      bool ended = false;
      while (row == 0) {
        if (left_row < kLastListRow) {
          row = ++left_row;
          column = kLeftColumn;
        } else if (right_row < kLastListRow) {
          row = ++right_row;
          column = kRightColumn;
        } else if (console.PagePrompt()) {
          ended = true;
          break;
        } else {
          DrawListHead(console);
          left_row = kFirstListRow;
          right_row = kFirstListRow;
        }
      }
      if (ended || EndsList(*entry)) break;
      std::string score_text = NumberText(entry->score);
      if (score_text.size() < kScoreWidth) {
        score_text.insert(0, kScoreWidth - score_text.size(), ' ');
      }
      console.PrintAt(entry->name + "  " + score_text, kGreenOnBlack, row, column);
    }
    files.CloseAll();
    console.MoveCursor(22, 2);
    console.WriteText(std::string(70, ' '));
    console.PagePrompt();
    console.ClearScreen();
  });
}

}  // namespace kubo
