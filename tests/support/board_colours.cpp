// The board's colour regions.
#include "support/board_colours.h"

#include <array>

#include "terminal/cp437.h"

namespace kubo::testing {
namespace {

struct Region {
  int first_row;
  int last_row;
  int first_column;
  int last_column;
  int foreground;
};

// Regions of non-blank characters other than the frame; the first that holds a cell
// gives its foreground.
constexpr std::array<Region, 20> kRegions = {{
    {1, 2, 1, 16, 14},                       // "Game # --->" and the game numbers
    {1, 1, 17, 32, 14},  {3, 8, 1, 16, 2},   // upper category labels
    {9, 11, 1, 16, 5},                       // upper totals labels
    {13, 19, 1, 16, 2},                      // lower category labels
    {20, 22, 1, 16, 5},                      // lower totals labels
    {3, 22, 17, 32, 7},                      // score cells
    {4, 8, 35, 63, 3},                       // menu text
    {3, 3, 66, 77, 2},                       // "Top  HiScore"
    {6, 6, 66, 77, 2},                       // "Your HiScore"
    {4, 4, 70, 73, 7},                       // best scores
    {7, 7, 70, 73, 7},   {9, 9, 65, 66, 7},  // rolls left
    {9, 9, 68, 77, 5},                       // "Rolls Left"
    {19, 20, 65, 74, 2},                     // "Total Pts ", "Bonus Pts "
    {22, 22, 65, 74, 2},                     // "Grand Tot "
    {21, 21, 75, 78, 2},                     // "----"
    {19, 22, 75, 78, 7},                     // point totals
    {18, 18, 35, 61, 7},                     // dice labels
    {20, 22, 34, 62, 7},                     // dice pips
}};

constexpr int kMenuKeys[][2] = {{4, 36}, {4, 43}, {5, 36}, {5, 43}, {6, 36}, {6, 43},
                                {6, 58}, {7, 36}, {7, 43}, {8, 36}, {8, 43}};

}  // namespace

ExpectedColours BoardColoursAt(int row, int column, uint8_t character) {
  if (character == kFullBlock) return {4, 0};
  if (row == 1 && column >= 34 && column <= 78) return {0, 7};
  for (const auto& key : kMenuKeys) {
    if (key[0] == row && key[1] == column) return {0, 7};
  }
  if (character == ' ') return {std::nullopt, 0};
  for (const Region& r : kRegions) {
    if (row >= r.first_row && row <= r.last_row && column >= r.first_column &&
        column <= r.last_column) {
      return {r.foreground, 0};
    }
  }
  return {-1, 0};  // a character the board should not have here
}

std::vector<std::string> BoardColourMismatches(const Screen& screen) {
  std::vector<std::string> mismatches;
  for (int row = 1; row <= 23; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      const ExpectedColours expected = BoardColoursAt(row, column, cell.character);
      const bool foreground_ok =
          !expected.foreground || *expected.foreground == cell.colours.foreground;
      if (foreground_ok && expected.background == cell.colours.background) continue;
      mismatches.push_back("row " + std::to_string(row) + " column " + std::to_string(column) +
                           ": " + std::to_string(cell.colours.foreground) + "/" +
                           std::to_string(cell.colours.background) + ", expected " +
                           (expected.foreground ? std::to_string(*expected.foreground) : "any") +
                           "/" + std::to_string(expected.background));
    }
  }
  return mismatches;
}

}  // namespace kubo::testing
