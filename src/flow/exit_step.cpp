// The exit step.
#include "flow/exit_step.h"

namespace kubo {

Step ExitStep(ProgramContext& ctx) {
  ctx.console.ClearScreen();
  // Repaint everything, so that a window larger than the game is left clean too.
  ctx.console.RepaintTerminal();
  ctx.console.Flush();
  return Step::kEnd;
}

}  // namespace kubo
