// How far the game on the board has got, as far as the end of the run is concerned:
// what a hang-up, a shutdown, Ctrl-C or the end of the keyboard input must still do
// for it before the program ends.
#ifndef KUBO_CONTEXT_GAME_PROGRESS_H_
#define KUBO_CONTEXT_GAME_PROGRESS_H_

#include "context/step.h"

namespace kubo {

struct ProgramContext;

enum class GameProgress {
  kNone,           // no game in play: the name screen, a load, the questions after a game
  kInPlay,         // from the first roll to the last box: a hang-up or the end of the
                   // keyboard input saves the game
  kSaveChosen,     // the player answered yes to saving: any end saves it
  kScoreToRecord,  // the last box is filled: any end records the final score
};

// Follows the game through the step loop after step `ran` returned: a game is in play
// from its first roll (a resumed game's first roll follows its load with no wait in
// between), and its final score is due once the last box is filled (the dialogs and the
// end of the game clear it where they finish with the game).
void FollowGameProgress(Step ran, ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_CONTEXT_GAME_PROGRESS_H_
