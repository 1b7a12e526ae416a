// The high-score file at sign-in: its first existence probe of the run, and the two
// best scores the board shows.
#ifndef KUBO_FLOW_SIGN_IN_SCORES_H_
#define KUBO_FLOW_SIGN_IN_SCORES_H_

#include <string>
#include <string_view>

#include "files/file_layer.h"
#include "flow/failure_handling.h"
#include "turn/step.h"

namespace kubo {

// The first existence probe of the run: from its start on, every failure ends on the
// error screen (`failure_handling`; the probe's own handling turns only a missing file
// into an answer). A file made new has no scores to read.
Step HighScoreCheck(FileLayer& files, FailureHandling& failure_handling);

// The two best scores of the board: the table's into `top_score_text`, and that of
// `player_name` into `personal_best_text` when the table holds one.
Step BestScores(FileLayer& files, std::string_view player_name, std::string& top_score_text,
                std::string& personal_best_text);

}  // namespace kubo

#endif  // KUBO_FLOW_SIGN_IN_SCORES_H_
