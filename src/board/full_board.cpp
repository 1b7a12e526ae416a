// The full board: layout, sheet and dice.
#include "board/full_board.h"

#include "board/board_layout.h"
#include "board/dice_view.h"
#include "board/score_sheet_view.h"

namespace kubo {

// Repaints the screen through DrawBoard, which clears it and so must come first, then adds the
// sheet and the dice, stopping at the first face of 0.
void DrawFullBoard(Console& console, const GameState& game, std::string_view top_score_text,
                   std::string_view personal_best_text) {
  DrawBoard(console, top_score_text, personal_best_text);
  DrawScoreSheet(console, game);
  for (int die = 1; die <= kDice; ++die) {
    const int16_t face = game.dice_set[die - 1];
    if (face == 0) break;
    BlankDie(console, die);
    DrawDieFace(console, die, face);
  }
}

}  // namespace kubo
