// The board's texts, positions and colours, drawn in a fixed order.
#include "board/board_layout.h"

#include <array>
#include <string>

#include "console/cp437.h"
#include "console/game_error.h"
#include "console/pc_colours.h"
#include "console/sections.h"
#include "rules/fixed_values.h"

namespace kubo {

namespace {

struct Line {
  std::string_view text;
  int foreground;
};

// The left column, one line per screen row from row 1.
constexpr std::array<Line, 22> kLeftColumn = {{
    {"    Game # --->    1    2    3", kYellow},
    {" ", kYellow},
    {"[1] ACES", kGreen},
    {"[2] TWOS", kGreen},
    {"[3] THREES", kGreen},
    {"[4] FOURS", kGreen},
    {"[5] FIVES", kGreen},
    {"[6] SIXES", kGreen},
    {"    Total", kMagenta},
    {"    Bonus", kMagenta},
    {"    Total", kMagenta},
    {" ", kMagenta},
    {"[7] 3 of a KIND", kGreen},
    {"[8] 4 of a KIND", kGreen},
    {"[9] FULL HOUSE", kGreen},
    {"[A] SM. STRAIGHT", kGreen},
    {"[B] LG. STRAIGHT", kGreen},
    {"[C]   QUINZOR", kGreen},
    {"[D]   CHANCE", kGreen},
    {"    Lower Total", kMagenta},
    {"    Upper Total", kMagenta},
    {" Combined Total", kMagenta},
}};

struct Placed {
  int row;
  int column;
  int foreground;
  int background;
  std::string_view text;
};

// The command menu: each line in cyan, then its key characters black on light grey
// on the blanks inside its parentheses.
constexpr std::array<Placed, 16> kMenu = {{
    {4, 35, kCyan, kBlack, "( ) or ( )op Scores Display"},
    {4, 36, kBlack, kLightGrey, "."},
    {4, 43, kBlack, kLightGrey, "T"},
    {5, 35, kCyan, kBlack, "( ) or ( )creen Redraw"},
    {5, 36, kBlack, kLightGrey, "/"},
    {5, 43, kBlack, kLightGrey, "S"},
    {6, 35, kCyan, kBlack, "( ) or ( )lay Dice or ( )"},
    {6, 36, kBlack, kLightGrey, "+"},
    {6, 43, kBlack, kLightGrey, "P"},
    {6, 58, kBlack, kLightGrey, "0"},
    {7, 35, kCyan, kBlack, "( ) or ( )nstruction Display"},
    {7, 36, kBlack, kLightGrey, "*"},
    {7, 43, kBlack, kLightGrey, "I"},
    {8, 35, kCyan, kBlack, "( ) or ( )uit/Save Game"},
    {8, 36, kBlack, kLightGrey, "-"},
    {8, 43, kBlack, kLightGrey, "Q"},
}};

// The captions of the fields on the right.
constexpr std::array<Placed, 7> kCaptions = {{
    {3, 66, kGreen, kBlack, "Top  HiScore"},
    {6, 66, kGreen, kBlack, "Your HiScore"},
    {9, 68, kMagenta, kBlack, "Rolls Left"},
    {19, 65, kGreen, kBlack, "Total Pts "},
    {20, 65, kGreen, kBlack, "Bonus Pts "},
    {21, 75, kGreen, kBlack, "----"},
    {22, 65, kGreen, kBlack, "Grand Tot "},
}};

// The labels of the five dice places, each centred over its place.
constexpr std::array<Placed, 5> kDiceLabels = {{
    {18, 35, kLightGrey, kBlack, "[1]"},
    {18, 41, kLightGrey, kBlack, "[2]"},
    {18, 47, kLightGrey, kBlack, "[3]"},
    {18, 53, kLightGrey, kBlack, "[4]"},
    {18, 59, kLightGrey, kBlack, "[5]"},
}};

std::string Blocks(int count) { return std::string(count, static_cast<char>(kFullBlock)); }

void DrawPlaced(Console& console, const Placed& item) {
  console.PrintAt(item.text, item.foreground, item.background, item.row, item.column);
}

void DrawFrame(Console& console) {
  auto red = [&](const std::string& text, int row, int column) {
    console.PrintAt(text, kRed, kBlack, row, column);
  };
  for (int row = 1; row <= 23; ++row) {
    red(Blocks(1), row, 33);
    red(Blocks(1), row, 79);
  }
  for (int row = 3; row <= 11; ++row) red(Blocks(1), row, 64);
  for (int row : {2, 11, 17, 23}) red(Blocks(45), row, 34);
  for (int row = 20; row <= 22; ++row) {
    for (int column : {38, 44, 50, 56, 62}) red(Blocks(2), row, column);
  }
  red(Blocks(30), 19, 34);
  for (int row = 12; row <= 16; ++row) red(Blocks(15), row, 64);
}

}  // namespace

void DrawBoard(Console& console, std::string_view top_score_text,
               std::string_view personal_best_text) {
  InSection(section::kDrawBoard, [&] {
    console.ClearScreen();

    for (const Line& line : kLeftColumn) console.PrintLine(line.text, line.foreground, kBlack);

    const std::string header = std::string("     K U B O   L A N D I A          v") +
                               std::string(kProgramVersion) + "     ";
    console.PrintAt(header, kBlack, kLightGrey, 1, 34);
    for (const Placed& item : kMenu) DrawPlaced(console, item);

    for (const Placed& item : kCaptions) DrawPlaced(console, item);

    // The dice box's label row: blocks between the places, blanks where the labels go.
    std::string label_row = Blocks(1) + "   ";
    for (int i = 0; i < 4; ++i) label_row += Blocks(3) + "   ";
    label_row += Blocks(2);
    console.PrintAt(label_row, kRed, kBlack, 18, 34);
    for (const Placed& item : kDiceLabels) DrawPlaced(console, item);

    DrawFrame(console);

    console.PrintAt(top_score_text, kLightGrey, kBlack, 4, 70);
    console.PrintAt(personal_best_text, kLightGrey, kBlack, 7, 70);
  });
}

}  // namespace kubo
