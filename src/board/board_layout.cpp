// The board's texts, positions and colours, drawn in a fixed order, and the full board.
#include "board/board_layout.h"

#include <array>
#include <string>

#include "board/dice_view.h"
#include "board/score_sheet_view.h"
#include "core/program_identity.h"
#include "terminal/cp437.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

// A left-column line without a position: its index in the table decides its row, so an entry added
// or removed shifts every row below it. The text is a view, good here because it points at a
// string literal.
struct Line {
  std::string_view text;
  Colours colours;
};

// The left column, one line per screen row from row 1.
constexpr std::array<Line, 22> kLeftColumn = {{
    {"    Game # --->    1    2    3", kYellowOnBlack},
    {" ", kYellowOnBlack},
    {"[1] ACES", kGreenOnBlack},
    {"[2] TWOS", kGreenOnBlack},
    {"[3] THREES", kGreenOnBlack},
    {"[4] FOURS", kGreenOnBlack},
    {"[5] FIVES", kGreenOnBlack},
    {"[6] SIXES", kGreenOnBlack},
    {"    Total", kMagentaOnBlack},
    {"    Bonus", kMagentaOnBlack},
    {"    Total", kMagentaOnBlack},
    {" ", kMagentaOnBlack},
    {"[7] 3 of a KIND", kGreenOnBlack},
    {"[8] 4 of a KIND", kGreenOnBlack},
    {"[9] FULL HOUSE", kGreenOnBlack},
    {"[A] SM. STRAIGHT", kGreenOnBlack},
    {"[B] LG. STRAIGHT", kGreenOnBlack},
    {"[C]   QUINZOR", kGreenOnBlack},
    {"[D]   CHANCE", kGreenOnBlack},
    {"    Lower Total", kMagentaOnBlack},
    {"    Upper Total", kMagentaOnBlack},
    {" Combined Total", kMagentaOnBlack},
}};

// Unlike a Line, it carries its own screen position. Rows and columns count from 1, and a table's
// order matters where entries overlap, as the later one stays visible.
struct Placed {
  int row;
  int column;
  Colours colours;
  std::string_view text;
};

// The command menu: each line in cyan, then its key characters black on light grey
// on the blanks inside its parentheses.
constexpr std::array<Placed, 16> kMenu = {{
    {4, 35, kCyanOnBlack, "( ) or ( )op Scores Display"},
    {4, 36, kBlackOnLightGrey, "."},
    {4, 43, kBlackOnLightGrey, "T"},
    {5, 35, kCyanOnBlack, "( ) or ( )creen Redraw"},
    {5, 36, kBlackOnLightGrey, "/"},
    {5, 43, kBlackOnLightGrey, "S"},
    {6, 35, kCyanOnBlack, "( ) or ( )lay Dice or ( )"},
    {6, 36, kBlackOnLightGrey, "+"},
    {6, 43, kBlackOnLightGrey, "P"},
    {6, 58, kBlackOnLightGrey, "0"},
    {7, 35, kCyanOnBlack, "( ) or ( )nstruction Display"},
    {7, 36, kBlackOnLightGrey, "*"},
    {7, 43, kBlackOnLightGrey, "I"},
    {8, 35, kCyanOnBlack, "( ) or ( )uit/Save Game"},
    {8, 36, kBlackOnLightGrey, "-"},
    {8, 43, kBlackOnLightGrey, "Q"},
}};

// The captions of the fields on the right.
constexpr std::array<Placed, 7> kCaptions = {{
    {3, 66, kGreenOnBlack, "Top  HiScore"},
    {6, 66, kGreenOnBlack, "Your HiScore"},
    {9, 68, kMagentaOnBlack, "Rolls Left"},
    {19, 65, kGreenOnBlack, "Total Pts "},
    {20, 65, kGreenOnBlack, "Bonus Pts "},
    {21, 75, kGreenOnBlack, "----"},
    {22, 65, kGreenOnBlack, "Grand Tot "},
}};

// The labels of the five dice places, each centred over its place.
constexpr std::array<Placed, 5> kDiceLabels = {{
    {18, 35, kLightGreyOnBlack, "[1]"},
    {18, 41, kLightGreyOnBlack, "[2]"},
    {18, 47, kLightGreyOnBlack, "[3]"},
    {18, 53, kLightGreyOnBlack, "[4]"},
    {18, 59, kLightGreyOnBlack, "[5]"},
}};

// The count must not be negative: converted to the string's unsigned size it would be huge and
// throw.
std::string Blocks(int count) { return std::string(count, static_cast<char>(kFullBlock)); }

void DrawPlaced(Console& console, const Placed& item) {
  console.PrintAt(item.text, item.colours, item.row, item.column);
}

// Draws the red borders around columns 34 to 78, between the uprights at 33 and 79. The dice box's
// label row, 18, comes from DrawBoard instead.
void DrawFrame(Console& console) {
  auto red = [&](const std::string& text, int row, int column) {
    console.PrintAt(text, kRedOnBlack, row, column);
  };
  for (int row = 1; row <= 23; ++row) {
    red(Blocks(1), row, 33);
    red(Blocks(1), row, 79);
  }
  for (int row = 3; row <= 11; ++row) red(Blocks(1), row, 64);
  // 45 blocks from column 34 end at 78, just short of the right upright.
  for (int row : {2, 11, 17, 23}) red(Blocks(45), row, 34);
  for (int row = 20; row <= 22; ++row) {
    // The bars leave four free columns for each die: 34 to 37, then 40 to 43, and so on to 58 to
    // 61.
    for (int column : {38, 44, 50, 56, 62}) red(Blocks(2), row, column);
  }
  red(Blocks(30), 19, 34);
  // Fills columns 64 to 78 solid between the rules on rows 11 and 17.
  for (int row = 12; row <= 16; ++row) red(Blocks(15), row, 64);
}

}  // namespace

void DrawBoard(Console& console, std::string_view top_score_text,
               std::string_view personal_best_text) {
  console.ClearScreen();

  // PrintLine is given no row, so these lines must follow the clearing directly, before any
  // PrintAt.
  for (const Line& line : kLeftColumn) console.PrintLine(line.text, line.colours);

  // The fixed text takes 42 columns, so a version of three characters fills the 45 from 34 to 78
  // exactly.
  const std::string header =
      std::string("     K U B O   L A N D I A          v") + std::string(kProgramVersion) + "     ";
  console.PrintAt(header, kBlackOnLightGrey, 1, 34);
  // In table order, since a menu line printed after its keys would blank them: the line at column
  // 35 has its blanks at 36 and 43.
  for (const Placed& item : kMenu) DrawPlaced(console, item);

  for (const Placed& item : kCaptions) DrawPlaced(console, item);

  // The dice box's label row: blocks between the places, blanks where the labels go.
  std::string label_row = Blocks(1) + "   ";
  // Each pass adds six columns, the step between labels: blanks start at 35, 41, 47, 53 and 59,
  // and the closing two blocks end the row at 63.
  for (int i = 0; i < 4; ++i) label_row += Blocks(3) + "   ";
  label_row += Blocks(2);
  console.PrintAt(label_row, kRedOnBlack, 18, 34);
  for (const Placed& item : kDiceLabels) DrawPlaced(console, item);

  DrawFrame(console);

  // Nine columns, 70 to 78, are free here; a longer text would overwrite the upright already drawn
  // at 79.
  console.PrintAt(top_score_text, kLightGreyOnBlack, 4, 70);
  console.PrintAt(personal_best_text, kLightGreyOnBlack, 7, 70);
}

// DrawBoard has to come first because it clears the screen, sheet and dice included.
void DrawFullBoard(Console& console, const GameState& game, TotalsOnBoard totals_on_board,
                   std::string_view top_score_text, std::string_view personal_best_text) {
  DrawBoard(console, top_score_text, personal_best_text);
  DrawScoreSheet(console, game, totals_on_board);
  for (int die = 1; die <= kDice; ++die) {
    const int16_t face = game.dice_set[die - 1];
    // The first 0 ends the dice, whatever follows it: faces 4, 2, 0, 5, 1 draw only places 1 and
    // 2.
    if (face == 0) break;
    BlankDie(console, die);
    DrawDieFace(console, die, face);
  }
}

}  // namespace kubo
