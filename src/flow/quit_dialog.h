// The quit and save dialog in the message panel, and the way a finished game leaves
// the turn loop.
#ifndef KUBO_FLOW_QUIT_DIALOG_H_
#define KUBO_FLOW_QUIT_DIALOG_H_

#include <string_view>

#include "core/date_source.h"
#include "core/random_source.h"
#include "files/file_layer.h"
#include "flow/game_progress.h"
#include "rules/game_state.h"
#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// What the quit dialog chose: the step it leads to, and whether the way back into play
// returns to the command prompt without counting a roll (the player did not quit).
struct QuitChoice {
  Step next;
  bool redisplay_only = false;
};

// With the game over, goes straight on to the after-game step; otherwise asks whether
// to quit (no: back to the command prompt with the same dice) and whether to save the
// game for the next sign-in of `player_name`, following the game's `progress` through
// the answers and the save.
QuitChoice QuitDialog(Console& console, FileLayer& files, RandomSource& random, DateSource& dates,
                      std::string_view player_name, const GameState& game, GameProgress& progress);

}  // namespace kubo

#endif  // KUBO_FLOW_QUIT_DIALOG_H_
