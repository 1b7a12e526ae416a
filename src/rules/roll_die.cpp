// Rolling one die.
#include "rules/roll_die.h"

#include <algorithm>
#include <cmath>

namespace kubo {

int16_t RollDie(RandomSource& random) {
  const double face = std::floor(random.Next() * 6) + 1;
  // A source is never to give 1 or more; should one, its die still shows a face.
  return static_cast<int16_t>(std::clamp(face, 1.0, 6.0));
}

}  // namespace kubo
