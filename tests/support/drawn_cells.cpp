// Comparing a screen with what a drawing of the board writes.
#include "support/drawn_cells.h"

#include "board/board_layout.h"
#include "board/message_panel.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "support/virtual_clock.h"

namespace kubo::testing {
namespace {

// What a drawing leaves on a console whose every cell holds `marker` in `colours`.
Screen DrawnOver(const std::function<void(Console&)>& draw, char marker, Colours colours) {
  VirtualClock clock;
  ScriptedTerminal terminal(clock);
  Console console(terminal, clock);
  for (int row = 1; row <= kScreenRows; ++row) {
    console.PrintAt(std::string(kScreenColumns, marker), colours, row, 1);
  }
  draw(console);
  return console.screen();
}

// Where `shown` differs from what `draw` writes in the cells `mask` selects.
std::vector<std::string> Mismatches(const Screen& shown, const std::function<void(Console&)>& draw,
                                    const std::function<bool(int, int)>& mask) {
  // A cell is written by the drawing when it ends the same over two different markers.
  const Screen first = DrawnOver(draw, '#', Colours{1, 1});
  const Screen second = DrawnOver(draw, '%', Colours{2, 2});
  Screen expected = shown;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (mask(row, column) && first.At(row, column) == second.At(row, column)) {
        expected.At(row, column) = first.At(row, column);
      }
    }
  }
  std::vector<std::string> lines;
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::string text = RowText(shown, row);
    const std::string foregrounds = RowForegrounds(shown, row);
    const std::string backgrounds = RowBackgrounds(shown, row);
    if (text == RowText(expected, row) && foregrounds == RowForegrounds(expected, row) &&
        backgrounds == RowBackgrounds(expected, row)) {
      continue;
    }
    lines.push_back("row " + std::to_string(row) + ":\n  shown \"" + text + "\" " + foregrounds +
                    " " + backgrounds + "\n  drawn \"" + RowText(expected, row) + "\" " +
                    RowForegrounds(expected, row) + " " + RowBackgrounds(expected, row));
  }
  return lines;
}

}  // namespace

std::vector<std::string> DrawingMismatches(const Screen& shown,
                                           const std::function<void(Console&)>& draw) {
  return Mismatches(shown, draw, [](int, int) { return true; });
}

std::vector<std::string> BoardMismatches(const Screen& shown, const GameState& game,
                                         TotalsOnBoard totals, std::string_view top_score_text,
                                         std::string_view personal_best_text) {
  return Mismatches(
      shown,
      [&](Console& console) {
        DrawFullBoard(console, game, totals, top_score_text, personal_best_text);
      },
      [](int row, int column) {
        return row < kMessagePanelTop || row > kMessagePanelBottom || column < kMessagePanelLeft ||
               column >= kMessagePanelLeft + kMessagePanelWidth;
      });
}

}  // namespace kubo::testing
