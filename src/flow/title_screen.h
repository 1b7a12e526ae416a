// The first screen of a run: title, version and release date, then X to leave or
// Enter to go on to the name entry.
#ifndef KUBO_FLOW_TITLE_SCREEN_H_
#define KUBO_FLOW_TITLE_SCREEN_H_

#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// Shows the title screen and runs its key loop: X leads to the exit, Enter to the
// name entry.
Step TitleScreen(Console& console);

}  // namespace kubo

#endif  // KUBO_FLOW_TITLE_SCREEN_H_
