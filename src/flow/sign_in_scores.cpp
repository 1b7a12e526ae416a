// The high-score check and the best scores.
#include "flow/sign_in_scores.h"

#include "files/high_score_file.h"

namespace kubo {

// The file check decides whether there are scores to read: a false answer skips BestScores, and
// both board texts stay as they were.
Step HighScoreCheck(FileLayer& files, FailureHandling& failure_handling) {
  // Set before the probe, so a failure inside it already finds this handling.
  failure_handling = FailureHandling::kErrorScreen;
  return EnsureHighScoreFile(files) ? Step::kBestScores : Step::kResumeSavedGame;
}

Step BestScores(FileLayer& files, std::string_view player_name, std::string& top_score_text,
                std::string& personal_best_text) {
  const BestScoreTexts best = ReadBestScores(files, player_name);
  top_score_text = best.top_score;
  // Without an entry for the player, the text keeps its earlier value.
  if (best.personal_best) personal_best_text = *best.personal_best;
  return Step::kResumeSavedGame;
}

}  // namespace kubo
