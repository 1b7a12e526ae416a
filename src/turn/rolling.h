// Rolling the dice of a turn: the way back into play, the first roll and the count of
// rolls, the choice of which dice to roll again, and the rolls themselves.
#ifndef KUBO_TURN_ROLLING_H_
#define KUBO_TURN_ROLLING_H_

#include <cstdint>
#include <span>

#include "core/random_source.h"
#include "rules/game_state.h"
#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// The one way back into play: the command prompt after a step that only showed
// something (`redisplay_only`), otherwise the turn goes on.
Step ResumeTurn(bool redisplay_only);

// Starts a new turn with a roll of all five dice, or counts the roll just made; after
// the third roll the dice must be scored.
Step ContinueTurn(Console& console, RandomSource& random, GameState& game);

// Reads `change_count` die digits (as many as the command prompt asked for), echoed
// side by side, pauses a second and rolls those dice again; a key other than "1" to
// "5" is refused and brings back the command prompt with no die rolled.
Step ChooseDice(Console& console, RandomSource& random, GameState& game, int16_t change_count);

// Whether a roll of all five dice starts the turn or rolls them again inside it.
enum class AllDiceRoll { kFirstOfTurn, kRerollInTurn };

// Rolls dice 1 to 5 in order, each blanked and drawn as it lands; the first roll of a
// turn starts the count of rolls at 1, a re-roll inside the turn leaves it.
void RollAllDice(Console& console, RandomSource& random, GameState& game, AllDiceRoll roll);

// Rolls the dice numbered in `dice` (1 to 5), in that order; a die named twice is
// rolled twice.
void RerollChosenDice(Console& console, RandomSource& random, GameState& game,
                      std::span<const int> dice);

}  // namespace kubo

#endif  // KUBO_TURN_ROLLING_H_
