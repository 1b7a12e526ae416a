// The choice of category and game that ends the rolling of a turn.
#ifndef KUBO_TURN_CATEGORY_CHOICE_H_
#define KUBO_TURN_CATEGORY_CHOICE_H_

#include "context/program_context.h"
#include "context/step.h"

namespace kubo {

// Asks for a category key and a game until an open box is named, then hands on to
// the score; there is no way back to rolling. A key that is no category, and a box
// already used, are refused; Enter at either prompt asks for the category again; a
// wrong game key is ignored.
Step ChooseCategory(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_CATEGORY_CHOICE_H_
