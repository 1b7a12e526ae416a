// The turn's prompts in the message panel: how they sort the keys they read, their
// refusal, and the command prompt ("Change How Many Dice?: ") with its keys.
#ifndef KUBO_TURN_PROMPTS_H_
#define KUBO_TURN_PROMPTS_H_

#include "context/program_context.h"
#include "context/step.h"
#include "terminal/terminal.h"

namespace kubo {

// Enter: the character of code 13.
inline bool IsEnter(const Key& key) { return key == kEnterKey; }

// A key from "*" (42) to "Z" (90), the only ones the prompts answer; the others
// (blank, Escape, Backspace, every extended key) are ignored without a message.
inline bool IsCommandCharacter(const Key& key) { return key.code() >= 42 && key.code() <= 90; }

// The two refusals: a key the prompt does not take, and a box that is not open.
enum class Refusal { kInvalidResponse, kAlreadyUsed };

// Clears the message panel and shows " INVALID RESPONSE!! " or "Category/Game Already
// Used !" for 3 seconds, which a key ends (the key stays for the next prompt).
void ShowRefusal(ProgramContext& ctx, Refusal refusal = Refusal::kInvalidResponse);

// Writes the command prompt and reads keys until one leads on (a redisplay, the quit
// dialog, the category choice, a re-roll of all five dice or the choice of dice to
// change), writing the prompt again after Enter or a refusal and ignoring keys outside
// "*" to "Z"; after the third roll it goes straight to the category choice.
Step CommandPrompt(ProgramContext& ctx);

// The top-players offer made from the command prompt ("T" or "."), then the board
// again.
Step TopPlayersFromPrompt(ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_TURN_PROMPTS_H_
