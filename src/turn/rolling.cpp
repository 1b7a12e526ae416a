// The turn's rolls and their count.
#include "turn/rolling.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/dice_view.h"
#include "board/message_panel.h"
#include "turn/prompts.h"

namespace kubo {
namespace {

// One die: the whole part of r times 6, plus 1, for the next r of the random source.
int16_t RollDie(RandomSource& random) {
  const double face = std::floor(random.Next() * 6) + 1;
  // A source is never to give 1 or more; should one, its die still shows a face.
  return static_cast<int16_t>(std::clamp(face, 1.0, 6.0));
}

void RollAndShow(ProgramContext& ctx, int die) {
  const int16_t face = RollDie(ctx.random);
  ctx.game.dice_set[die - 1] = face;
  BlankDie(ctx.console, die);
  DrawDieFace(ctx.console, die, face);
}

bool IsDieDigit(const Key& key) { return key.code() >= '1' && key.code() <= '5'; }

}  // namespace

Step ResumeTurn(ProgramContext& ctx) {
  return ctx.turn.redisplay_only ? Step::kCommandPrompt : Step::kContinueTurn;
}

Step ContinueTurn(ProgramContext& ctx) {
  GameState& game = ctx.game;
  if (game.rolls_used == 0) {
    RollAllDice(ctx, AllDiceRoll::kFirstOfTurn);
    ShowRollsLeft(ctx.console, game);
    return Step::kCommandPrompt;
  }
  ++game.rolls_used;
  if (game.rolls_used > kRollsPerTurn) return Step::kChooseCategory;
  ShowRollsLeft(ctx.console, game);
  return Step::kCommandPrompt;
}

Step ChooseDice(ProgramContext& ctx) {
  // The dice named so far, in the order typed.
  std::array<int, kDice> dice{};
  const int count = std::clamp<int>(ctx.turn.change_count, 0, kDice);
  // The command prompt and its echo stay on row 13; the digits echo from column 58.
  ShowPanelText(ctx.console, panel::kChangeWhichDice);
  for (int typed = 0; typed < count; ++typed) {
    const Key key = ctx.console.WaitKey();
    if (!IsDieDigit(key)) {
      ShowRefusal(ctx);
      return Step::kCommandPrompt;
    }
    dice[typed] = key.character() - '0';
  }
  ctx.console.Pause(1);
  RerollChosenDice(ctx, std::span<const int>(dice).first(count));
  return Step::kResumeTurn;
}

void RollAllDice(ProgramContext& ctx, AllDiceRoll roll) {
  if (roll == AllDiceRoll::kFirstOfTurn) ctx.game.rolls_used = 1;
  ShowRollsLeft(ctx.console, ctx.game);
  for (int die = 1; die <= kDice; ++die) RollAndShow(ctx, die);
}

void RerollChosenDice(ProgramContext& ctx, std::span<const int> dice) {
  for (const int die : dice) {
    if (die >= 1 && die <= kDice) RollAndShow(ctx, die);
  }
}

}  // namespace kubo
