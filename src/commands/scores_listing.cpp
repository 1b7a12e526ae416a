// Listing the high scores on standard output.
#include "commands/scores_listing.h"

#include <cstdio>

#include "core/number_text.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "terminal/printable_text.h"

namespace kubo {

// Ranks follow the order in which ReadListedHighScores returns the entries; nothing is sorted
// here. The entries are read completely before any line is made, so a failed read leaves `out`
// empty.
CommandOutput ListHighScores(FileLayer& files, bool utf8) {
  CommandOutput result;
  std::vector<HighScoreEntry> entries;
  try {
    entries = ReadListedHighScores(files);
  } catch (const GameError& error) {
    files.Abandon();
    result.status = 1;
    if (error.value() == ErrorValue::kFileNotFound) {
      result.err = "kubolan: no high-score file " + std::string(kHighScoreFileName) +
                   " here: no game has been played in this directory\n";
    } else {
      result.err = FailureLine(kHighScoreFileName, error, utf8);
    }
    return result;
  }
  if (entries.empty()) {
    result.out = "no scores yet\n";
    return result;
  }
  int rank = 0;
  for (const HighScoreEntry& entry : entries) {
    char rank_text[16];
    std::snprintf(rank_text, sizeof rank_text, "%2d", ++rank);
    std::string_view name = entry.name;
    while (name.ends_with(' ')) name.remove_suffix(1);
    std::string score = NumberText(entry.score);
    // NumberText puts a blank where a minus sign would stand: " 120" becomes "120", while a
    // negative score keeps its sign.
    if (score.starts_with(' ')) score.erase(0, 1);
    result.out += std::string(rank_text) + "  " + PrintableText(name, utf8) + "  " + score + "\n";
  }
  return result;
}

}  // namespace kubo
