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

void RollAndShow(Console& console, RandomSource& random, GameState& game, int die) {
  const int16_t face = RollDie(random);
  game.dice_set[die - 1] = face;
  BlankDie(console, die);
  DrawDieFace(console, die, face);
}

bool IsDieDigit(const Key& key) { return key.code() >= '1' && key.code() <= '5'; }

}  // namespace

Step ResumeTurn(bool redisplay_only) {
  return redisplay_only ? Step::kCommandPrompt : Step::kContinueTurn;
}

Step ContinueTurn(Console& console, RandomSource& random, GameState& game) {
  if (game.rolls_used == 0) {
    RollAllDice(console, random, game, AllDiceRoll::kFirstOfTurn);
    ShowRollsLeft(console, game);
    return Step::kCommandPrompt;
  }
  ++game.rolls_used;
  if (game.rolls_used > kRollsPerTurn) return Step::kChooseCategory;
  ShowRollsLeft(console, game);
  return Step::kCommandPrompt;
}

Step ChooseDice(Console& console, RandomSource& random, GameState& game, int16_t change_count) {
  // The dice named so far, in the order typed.
  std::array<int, kDice> dice{};
  const int count = std::clamp<int>(change_count, 0, kDice);
  // The command prompt and its echo stay on row 13; the digits echo from column 58.
  ShowPanelText(console, panel::kChangeWhichDice);
  for (int typed = 0; typed < count; ++typed) {
    const Key key = console.WaitKey();
    if (!IsDieDigit(key)) {
      ShowRefusal(console);
      return Step::kCommandPrompt;
    }
    dice[typed] = key.character() - '0';
  }
  console.Pause(1);
  RerollChosenDice(console, random, game, std::span<const int>(dice).first(count));
  return Step::kResumeTurn;
}

void RollAllDice(Console& console, RandomSource& random, GameState& game, AllDiceRoll roll) {
  if (roll == AllDiceRoll::kFirstOfTurn) game.rolls_used = 1;
  ShowRollsLeft(console, game);
  for (int die = 1; die <= kDice; ++die) RollAndShow(console, random, game, die);
}

void RerollChosenDice(Console& console, RandomSource& random, GameState& game,
                      std::span<const int> dice) {
  for (const int die : dice) {
    if (die >= 1 && die <= kDice) RollAndShow(console, random, game, die);
  }
}

}  // namespace kubo
