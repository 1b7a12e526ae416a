// Reading the listed entries of the high-score file.
#include "files/high_score_list.h"

#include "files/game_file_names.h"
#include "files/name_padding.h"

namespace kubo {

std::vector<ListedHighScore> ReadListedHighScores(FileLayer& files) {
  files.OpenForInput(kHighScoreFileName);
  std::vector<ListedHighScore> entries = ReadListedHighScores(files.Input());
  files.CloseAll();
  return entries;
}

std::vector<ListedHighScore> ReadListedHighScores(TextReader& reader) {
  std::vector<ListedHighScore> entries;
  for (int i = 1; i <= kHighScoreTableSize; ++i) {
    ListedHighScore entry;
    entry.name = reader.ReadTextItem();
    entry.score = reader.ReadNumberItem();
    // Filled with "." as the list fills it, so a name read back empty is an empty
    // entry and a name too long to fill fails as it does there.
    if (PadName(entry.name, '.').starts_with("..") || entry.score == 0) break;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace kubo
