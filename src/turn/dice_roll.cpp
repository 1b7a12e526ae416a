// The dice rolls.
#include "turn/dice_roll.h"

#include "board/dice_view.h"
#include "board/rolls_left_view.h"
#include "rules/roll_die.h"

namespace kubo {
namespace {

// Rolls dice one by one: each new face is stored in dice_set, at index die - 1 because dice count
// from 1, then drawn over its blanked place.
void RollAndShow(ProgramContext& ctx, int die) {
  const int16_t face = RollDie(ctx.random);
  ctx.game.dice_set[die - 1] = face;
  BlankDie(ctx.console, die);
  DrawDieFace(ctx.console, die, face);
}

}  // namespace

void RollAllDice(ProgramContext& ctx, AllDiceRoll roll) {
  if (roll == AllDiceRoll::kFirstOfTurn) ctx.game.rolls_used = 1;
  ShowRollsLeft(ctx.console, ctx.game);
  for (int die = 1; die <= kDice; ++die) RollAndShow(ctx, die);
}

void RerollChosenDice(ProgramContext& ctx, std::span<const int> dice) {
  for (const int die : dice) {
    // Other numbers are skipped, so a die 0 never becomes index -1.
    if (die >= 1 && die <= kDice) RollAndShow(ctx, die);
  }
}

}  // namespace kubo
