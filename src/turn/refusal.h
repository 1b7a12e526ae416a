// The refusal message of the turn's prompts: blinking, for 3 seconds.
#ifndef KUBO_TURN_REFUSAL_H_
#define KUBO_TURN_REFUSAL_H_

#include "context/program_context.h"

namespace kubo {

// The two refusals: a key the prompt does not take, and a box that is not open.
enum class Refusal { kInvalidResponse, kAlreadyUsed };

// Clears the MessagePanel and shows " INVALID RESPONSE!! " or "Category/Game Already
// Used !"; then pauses 3 seconds, which a key ends (the key stays for the next prompt).
void ShowRefusal(ProgramContext& ctx, Refusal refusal = Refusal::kInvalidResponse);

}  // namespace kubo

#endif  // KUBO_TURN_REFUSAL_H_
