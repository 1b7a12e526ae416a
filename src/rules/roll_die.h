// Rolling one die.
#ifndef KUBO_RULES_ROLL_DIE_H_
#define KUBO_RULES_ROLL_DIE_H_

#include <cstdint>

#include "core/random_source.h"

namespace kubo {

// One die: the whole part of r times 6, plus 1, for the next r of the random source.
int16_t RollDie(RandomSource& random);

}  // namespace kubo

#endif  // KUBO_RULES_ROLL_DIE_H_
