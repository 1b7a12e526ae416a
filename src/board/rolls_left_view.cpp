// The rolls-left field.
#include "board/rolls_left_view.h"

#include "console/game_error.h"
#include "console/number_text.h"

namespace kubo {
namespace {

constexpr int kRollsLeftSection = 20;
constexpr int kRollsPerTurn = 3;

}  // namespace

void ShowRollsLeft(Console& console, const GameState& game) {
  InSection(kRollsLeftSection, [&] {
    const int16_t left = static_cast<int16_t>(kRollsPerTurn - game.rolls_used);
    console.PrintAt(NumberText(left), 7, 0, 9, 65);
  });
}

}  // namespace kubo
