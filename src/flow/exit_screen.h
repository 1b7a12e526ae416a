// The last screen of every normal end of the run.
#ifndef KUBO_FLOW_EXIT_SCREEN_H_
#define KUBO_FLOW_EXIT_SCREEN_H_

#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// A clear screen, which the terminal shows in its own colours, the whole window however
// large, for the shell that comes next; then the run is over.
Step Exit(Console& console);

}  // namespace kubo

#endif  // KUBO_FLOW_EXIT_SCREEN_H_
