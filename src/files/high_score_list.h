// The entries of the high-score file that the top-players list shows, read as plain
// values for a listing outside the game's screens.
#ifndef KUBO_FILES_HIGH_SCORE_LIST_H_
#define KUBO_FILES_HIGH_SCORE_LIST_H_

#include <string>
#include <vector>

#include "files/file_layer.h"
#include "files/text_reader.h"

namespace kubo {

struct ListedHighScore {
  std::string name;  // as read: without its leading and trailing blanks
  double score = 0;
};

// Reads "KUBOLAN.SCO" as the top-players list does: from entry 1 up to the first
// empty entry or score 0, at most 50. A missing file fails with 53, a file that ends
// before the list stops with 62, a name longer than 30 characters with 5.
std::vector<ListedHighScore> ReadListedHighScores(FileLayer& files);
// The same from the file's text.
std::vector<ListedHighScore> ReadListedHighScores(TextReader& reader);

}  // namespace kubo

#endif  // KUBO_FILES_HIGH_SCORE_LIST_H_
