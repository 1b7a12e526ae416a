// What the turn's prompts hand on from one step to a later one. The rest of a prompt's
// working values live in the step that uses them.
#ifndef KUBO_CONTEXT_TURN_STATE_H_
#define KUBO_CONTEXT_TURN_STATE_H_

#include <cstdint>
#include <optional>

#include "rules/score_effects.h"

namespace kubo {

struct TurnState {
  // Set by a step that only showed something (a redraw, the instructions, the
  // top-players screens, a declined quit), so that the way back into play returns to
  // the command prompt without counting a roll; the prompt clears it.
  bool redisplay_only = false;
  // How many dice (1 to 4) the command prompt asked to change, for the dice choice.
  int16_t change_count = 0;
  // The open box the category choice named and the score the dice give it, which the
  // next step enters.
  std::optional<TurnScore> turn_score;
};

}  // namespace kubo

#endif  // KUBO_CONTEXT_TURN_STATE_H_
