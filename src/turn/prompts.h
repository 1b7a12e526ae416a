// The turn's prompts in the message panel: how they sort the keys they read, their
// refusal, and the command prompt ("Change How Many Dice?: ") with its keys.
#ifndef KUBO_TURN_PROMPTS_H_
#define KUBO_TURN_PROMPTS_H_

#include <cstdint>

#include "core/random_source.h"
#include "files/file_layer.h"
#include "rules/game_state.h"
#include "terminal/console.h"
#include "terminal/terminal.h"
#include "turn/step.h"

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
void ShowRefusal(Console& console, Refusal refusal = Refusal::kInvalidResponse);

// What the command prompt chose: the step it leads to, whether that step only shows
// something (so that the way back into play returns to the prompt without counting a
// roll), and how many dice (1 to 4) the dice choice is to read.
struct CommandChoice {
  Step next;
  bool redisplay_only = false;
  int16_t change_count = 0;
};

// Writes the command prompt and reads keys until one leads on (a redisplay, the quit
// dialog, the category choice, a re-roll of all five dice or the choice of dice to
// change), writing the prompt again after Enter or a refusal and ignoring keys outside
// "*" to "Z"; after the third roll it goes straight to the category choice. The re-roll
// of all five dice is made here, the redraw command's repaint of the terminal too.
CommandChoice CommandPrompt(Console& console, RandomSource& random, GameState& game);

// The top-players offer made from the command prompt ("T" or "."), then the board
// again.
Step TopPlayersFromPrompt(Console& console, FileLayer& files);

}  // namespace kubo

#endif  // KUBO_TURN_PROMPTS_H_
