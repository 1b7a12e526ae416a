// The names of the steps of the flow of screens. Each step returns the name of the
// next one and one loop runs them, so no step calls the step it hands over to.
#ifndef KUBO_CONTEXT_STEP_H_
#define KUBO_CONTEXT_STEP_H_

namespace kubo {

enum class Step {
  kStartUp,          // command line, configuration, upload file count
  kNewSheet,         // ResetSheet, then the title or (another game) the best scores
  kTitle,            // title screen, X or Enter
  kNameEntry,        // sets PlayerName
  kHighScoreCheck,   // EnsureHighScoreFile: the first probe of the run
  kBestScores,       // ReadBestScores
  kSavedGameCheck,   // ResumeSavedGame
  kFullRedraw,       // the whole board, then ResumeTurn
  kResumeTurn,       // the one way back into play
  kContinueTurn,     // a new turn or a counted re-roll
  kCommandPrompt,    // "Change How Many Dice?: "
  kChooseDice,       // which dice to roll again
  kChooseCategory,   // category and game
  kApplyScore,       // the score and its effects
  kGameEndCheck,     // CheckGameOver after a score: next turn or the end of the game
  kTopPlayersOffer,  // the top-players offer from the command prompt
  kInstructions,     // the instructions viewer
  kQuitDialog,       // quit or not, save or not
  kAfterGame,        // after a finished or quit game
  kPlayAgain,        // "Do You Want to Play Another Game?"
  kExit,             // clear the screen and end
  kEnd,              // the run is over
};

}  // namespace kubo

#endif  // KUBO_CONTEXT_STEP_H_
