// The instructions viewer: the instructions file shown page by page.
#ifndef KUBO_FLOW_INSTRUCTIONS_VIEWER_H_
#define KUBO_FLOW_INSTRUCTIONS_VIEWER_H_

#include "files/file_layer.h"
#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// Shows the instructions, 21 lines on the first page and 22 on every later one, each
// page ended by the page prompt ("E" closes at once); then the board again.
Step ShowInstructions(Console& console, FileLayer& files);

}  // namespace kubo

#endif  // KUBO_FLOW_INSTRUCTIONS_VIEWER_H_
