// How far the game on the board has got, as far as the end of the run is concerned:
// what an end signal, the end of the keyboard input or a failure must still do for it
// before the program ends.
#ifndef KUBO_FLOW_GAME_PROGRESS_H_
#define KUBO_FLOW_GAME_PROGRESS_H_

#include "rules/game_state.h"

namespace kubo {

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

// What the end of a step does to the progress, a column of the step table: a new sheet
// has no game in play, a game is in play from its first roll (a resumed one from the
// moment the resume took its save, which that step marks itself), and its final score
// is due once the last box is filled (the dialogs and the end of the game clear it
// where they finish with the game).
enum class ProgressMark {
  kNone,          // the step leaves the progress as it set it
  kNewSheet,      // no game in play
  kTurnGoesOn,    // in play, unless it is already further on
  kScoreEntered,  // the final score is due when no box is left open
};

// The progress after a step of mark `mark` left `game`, the progress having been
// `progress`.
GameProgress ProgressAfter(ProgressMark mark, GameProgress progress, const GameState& game);

}  // namespace kubo

#endif  // KUBO_FLOW_GAME_PROGRESS_H_
