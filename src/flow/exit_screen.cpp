// The exit step.
#include "flow/exit_screen.h"

namespace kubo {

Step Exit(Console& console) {
  console.ClearScreen();
  console.FlushLast();
  return Step::kEnd;
}

}  // namespace kubo
