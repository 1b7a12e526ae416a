// How far the game on the board has got, as far as the end of the run is concerned:
// what an end signal, the end of the keyboard input or a failure must still do for it
// before the program ends.
#ifndef KUBO_CONTEXT_GAME_PROGRESS_H_
#define KUBO_CONTEXT_GAME_PROGRESS_H_

#include "context/step.h"

namespace kubo {

struct ProgramContext;

enum class GameProgress {
  kNone,           // no game in play: the name screen, a load, the questions after a game
  kInPlay,         // from the first roll, or from a resume's taking of its save, to the
                   // last box: any end saves the game
  kSaveChosen,     // the player answered yes to saving: any end saves it
  kSaving,         // the player's save is being written: a failure now is the save's
                   // own, and is not tried again; an end signal still saves
  kScoreToRecord,  // the last box is filled: an end signal or the end of the keyboard
                   // input records the final score
};

// Follows the game through the step loop after step `ran` returned: a new game is in
// play from its first roll (a resumed one from the moment the resume took its save),
// and its final score is due once the last box is filled (the dialogs and the end of the
// game clear it where they finish with the game).
void FollowGameProgress(Step ran, ProgramContext& ctx);

}  // namespace kubo

#endif  // KUBO_CONTEXT_GAME_PROGRESS_H_
