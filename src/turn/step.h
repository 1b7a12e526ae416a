// The names of the steps of the flow of screens, each the name of the function it runs.
// Each step returns the name of the next one and one loop runs them, so no step calls
// the step it hands over to; the step table (flow/step_table.h) gives each name its
// section and its function.
#ifndef KUBO_TURN_STEP_H_
#define KUBO_TURN_STEP_H_

namespace kubo {

enum class Step {
  kStartUp,               // command line, configuration, upload file count
  kNewSheet,              // ResetSheet, then the title or (another game) the best scores
  kTitleScreen,           // X or Enter
  kNameEntry,             // sets player_name
  kHighScoreCheck,        // EnsureHighScoreFile: the first probe of the run
  kBestScores,            // ReadBestScores
  kResumeSavedGame,       // a saved game of the player comes back
  kFullRedraw,            // the whole board, then ResumeTurn
  kResumeTurn,            // the one way back into play
  kContinueTurn,          // a new turn or a counted re-roll
  kCommandPrompt,         // "Change How Many Dice?: "
  kChooseDice,            // which dice to roll again
  kChooseCategory,        // category and game
  kApplyScore,            // the score and its effects
  kCheckGameOver,         // after a score: the next turn or EndGame
  kTopPlayersFromPrompt,  // the top-players offer from the command prompt
  kShowInstructions,      // the instructions viewer
  kQuitDialog,            // quit or not, save or not
  kAfterGame,             // after a finished or quit game
  kPlayAgain,             // "Do You Want to Play Another Game?"
  kExit,                  // clear the screen and end
  kEnd,                   // the run is over; the last name
};

// How many steps there are.
inline constexpr int kStepCount = static_cast<int>(Step::kEnd) + 1;

}  // namespace kubo

#endif  // KUBO_TURN_STEP_H_
