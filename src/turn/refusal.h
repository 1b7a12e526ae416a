// The refusal message of the turn's prompts: blinking, for 3 seconds.
#ifndef KUBO_TURN_REFUSAL_H_
#define KUBO_TURN_REFUSAL_H_

#include "context/program_context.h"

namespace kubo {

// Clears the MessagePanel and shows "Category/Game Already Used !" when AlreadyUsed
// is set (clearing it), otherwise " INVALID RESPONSE!! "; then pauses 3 seconds, which
// a key ends (the key stays for the next prompt).
void ShowRefusal(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_REFUSAL_H_
