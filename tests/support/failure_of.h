// The failure a piece of code raises, as its error value and section, for tests that
// compare them with what the error screen would show.
#ifndef KUBO_TESTS_SUPPORT_FAILURE_OF_H_
#define KUBO_TESTS_SUPPORT_FAILURE_OF_H_

#include <gtest/gtest.h>

#include <utility>

#include "core/game_error.h"

namespace kubo::testing {

// The error value and section of the failure `body` raises (-1 for no section); a
// test failure and {0, 0} when it raises none.
template <typename Body>
std::pair<ErrorValue, int> FailureOf(Body&& body) {
  try {
    body();
  } catch (const GameError& error) {
    return {error.value(), error.location().value_or(-1)};
  }
  ADD_FAILURE() << "no failure";
  return {ErrorValue{}, 0};
}

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_FAILURE_OF_H_
