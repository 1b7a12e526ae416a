// The scripted random source.
#include "support/scripted_random.h"

#include <stdexcept>

namespace kubo::testing {

void ScriptedRandom::QueueFaces(std::initializer_list<int> faces) {
  // The middle of the face's sixth of [0, 1), far from either edge.
  for (int face : faces) values_.push_back((face - 0.5) / 6.0);
}

double ScriptedRandom::Next() {
  if (values_.empty()) throw std::logic_error("scripted random source ran out of values");
  const double value = values_.front();
  values_.pop_front();
  return value;
}

}  // namespace kubo::testing
