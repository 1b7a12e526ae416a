// The high-score file of the 50 best final scores ("KUBOLAN.SCO"): created or read at
// sign-in, updated at the end of a finished game, and read entry by entry for the
// two-column top-players list.
#ifndef KUBO_FILES_HIGH_SCORES_H_
#define KUBO_FILES_HIGH_SCORES_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_layer.h"
#include "files/game_file_names.h"
#include "files/text_reader.h"

namespace kubo {

// The first probe of the run: true when the file is present (the best scores are
// read next), false after creating it. Puts the error screen in force.
bool EnsureHighScoreFile(FileLayer& files);

// Writes the file with 50 empty entries.
void CreateHighScoreFile(FileLayer& files);

// The two texts of the best scores shown at sign-in.
struct BestScoreTexts {
  std::string top_score;                     // TopScoreText: from entry 1
  std::optional<std::string> personal_best;  // PersonalBestText: nothing when not found
};

// Reads the best score of the file and the first entry of `player`, up to the first
// empty entry.
BestScoreTexts ReadBestScores(FileLayer& files, std::string_view player);
// The same from the file's text: a name longer than 30 characters fails with 5, a
// file that ends before the search does with 62.
BestScoreTexts ReadBestScores(TextReader& reader, std::string_view player);

// One entry of the table as the update reads it.
struct HighScoreEntry {
  std::string name;  // 30 characters, filled with blanks; an empty one is all dots
  double score = 0;
};
using HighScoreTable = std::array<HighScoreEntry, kHighScoreTableSize>;

// Reads the 50 entries of the file's text for the update: a name read back empty
// becomes an empty entry, a name longer than 30 characters fails with 5, a file of
// fewer entries with 62.
HighScoreTable ReadHighScoreTable(TextReader& reader);

// Enters `score` for `player` when it qualifies, sorts and rewrites the file; true
// when it rewrote the file. Returns false at once, writing nothing, when the same
// name and score stand in the file already or the score does not beat entry 50 of a
// full table. Takes the directory's lock for the read and the rewrite (the caller may
// hold it longer).
bool UpdateHighScores(FileLayer& files, std::string_view player, double score);

// One entry of the file as the top-players list reads it, the name filled with dots
// to 30 characters.
struct ListEntry {
  std::string name;
  double score = 0;
  // Whether the list ends here: an empty entry or a score of 0.
  bool EndsList() const;
};

// Reads the next entry of the open high-score file (OpenForInput on
// kHighScoreFileName) for the list.
ListEntry ReadListEntry(FileLayer& files);
// The same from the file's text.
ListEntry ReadListEntry(TextReader& reader);

// Whether a name read from the file is the player's: leading and trailing blanks do
// not count, since reading an item drops them.
bool SamePlayerName(std::string_view file_name, std::string_view player_name);

}  // namespace kubo

#endif  // KUBO_FILES_HIGH_SCORES_H_
