// The rolls-left field.
#include "board/rolls_left_view.h"

#include "core/number_text.h"
#include "terminal/pc_colours.h"

namespace kubo {

// Prints the turn's allowance minus the rolls used, so two rolls used out of three show " 1".
void ShowRollsLeft(Console& console, const GameState& game) {
  const int16_t left = static_cast<int16_t>(kRollsPerTurn - game.rolls_used);
  console.PrintAt(NumberText(left), kLightGreyOnBlack, 9, 65);
}

}  // namespace kubo
