// The game's file operations as the steps make them on a run's services and the step
// loop's state, for tests that drive them one by one.
#ifndef KUBO_TESTS_SUPPORT_RUN_FILES_H_
#define KUBO_TESTS_SUPPORT_RUN_FILES_H_

#include <string>

#include "flow/flow_state.h"
#include "flow/services.h"

namespace kubo::testing {

// The best-scores step as the step loop runs it, in its section: ReadBestScores for
// player_name into top_score_text and personal_best_text.
void ReadBestScores(Services& services, FlowState& flow);

// The end of a finished game's files as EndGame makes it: `score` as the final score
// into the high-score file, the upload record, and the top-players offer when the file
// was rewritten.
void UpdateHighScores(Services& services, FlowState& flow, double score);

// SaveGame for player_name, the game on the board, the run's random source and today.
std::string SaveGame(Services& services, FlowState& flow);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_RUN_FILES_H_
