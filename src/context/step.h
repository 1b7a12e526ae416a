// The names of the steps of the flow of screens, each the name of the function it runs,
// and the section each belongs to. Each step returns the name of the next one and one
// loop runs them, so no step calls the step it hands over to.
#ifndef KUBO_CONTEXT_STEP_H_
#define KUBO_CONTEXT_STEP_H_

#include <cstdint>

#include "core/sections.h"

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
  kEnd,                   // the run is over
};

// The section of each step: the location number of a failure that leaves the step,
// unless an operation inside it recorded its own.
constexpr int32_t SectionOf(Step step) {
  switch (step) {
    case Step::kStartUp:
    case Step::kNewSheet:
      return section::kStartUp;
    case Step::kTitleScreen:
    case Step::kNameEntry:
    case Step::kHighScoreCheck:
    case Step::kBestScores:
    case Step::kResumeSavedGame:
    case Step::kFullRedraw:
    case Step::kResumeTurn:
    case Step::kShowInstructions:
    case Step::kQuitDialog:
    case Step::kAfterGame:
    case Step::kPlayAgain:
      return section::kScreens;
    case Step::kContinueTurn:
    case Step::kCommandPrompt:
    case Step::kChooseDice:
    case Step::kChooseCategory:
    case Step::kApplyScore:
    case Step::kCheckGameOver:
    case Step::kTopPlayersFromPrompt:
      return section::kGame;
    case Step::kExit:
    case Step::kEnd:
      return section::kExit;
  }
  return section::kExit;
}

}  // namespace kubo

#endif  // KUBO_CONTEXT_STEP_H_
