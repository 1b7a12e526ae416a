// The high-score file of the 50 best final scores ("KUBOLAN.SCO"): 50 lines of a name
// filled to 30 characters, "," and the score. Its one reader and its writer, and what
// the game does with it: created, or read whole and checked before every game (the
// best scores come from that reading), updated at the end of a finished game, read
// entry by entry for the top-players list and for the listing of --scores.
#ifndef KUBO_FILES_HIGH_SCORE_FILE_H_
#define KUBO_FILES_HIGH_SCORE_FILE_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_layer.h"
#include "files/game_file_names.h"
#include "files/text_reader.h"
#include "files/text_writer.h"

namespace kubo {

// How far a reading of the file goes: a file cut short fails with 62 only when it ends
// before the reading does.
enum class HighScoreReach {
  kPlayersEntry,  // the best scores: up to the first empty entry or the player's own
  kWholeTable,    // the table: all 50 entries
  kListEnd,       // the top-players list: up to the first empty entry or score 0
};

// One entry of the file. Read back, its name is as the item was read (without leading
// and trailing blanks); in the table of the update it is filled to 30 characters.
struct HighScoreEntry {
  std::string name;
  double score = 0;
};

// The one reader of the file's text: entry after entry from entry 1, each a text item
// and a number item, up to where the reach stops.
class HighScoreReader {
 public:
  // `player`, a name as player_name holds it, is the player whose entry ends a
  // kPlayersEntry reading; the references must outlive the reader.
  HighScoreReader(TextReader& text, HighScoreReach reach, std::string_view player = {})
      : text_(text), reach_(reach), player_(player) {}

  // Reads the next entry (a file that ends inside it fails with 62); nothing once the
  // reading is done: after entry 50, or after the entry at which the reach stops.
  std::optional<HighScoreEntry> Next();

 private:
  TextReader& text_;
  HighScoreReach reach_;
  std::string_view player_;
  int read_ = 0;
  bool done_ = false;
};

// The name of an entry read back, filled on the right with `filler` to 30 characters;
// a longer name cannot be filled and fails with 5, naming the file.
std::string FilledName(std::string_view name, char filler);

// Whether the top-players list ends at this entry: an empty entry (its name filled
// with dots begins with "..") or a score of 0.
bool EndsList(const HighScoreEntry& entry);

// Whether a name read from the file is the player's: leading and trailing blanks do
// not count, since reading an item drops them.
bool SamePlayerName(std::string_view file_name, std::string_view player_name);

// A score of the file `file` in the board's 4-character form of the best scores
// ("1125", "   0"): one beyond 16 bits fails with 6, a negative one with 5, both naming
// the file and the score.
std::string BestScoreText(double score, std::string_view file);

// The two texts of the best scores shown on the board.
struct BestScoreTexts {
  std::string top_score;                     // from entry 1
  std::optional<std::string> personal_best;  // nothing when not found
};

using HighScoreTable = std::array<HighScoreEntry, kHighScoreTableSize>;

// Reads the 50 entries of the file's text for the update: a name read back empty
// becomes an empty entry (30 dots), a name longer than 30 characters fails with 5, a
// file of fewer entries with 62, naming the file as the reader does.
HighScoreTable ReadHighScoreTable(TextReader& reader);

// Reads the 50 entries as ReadHighScoreTable does, failing as it does, then checks
// every score, empty entries included, as the board shows the best score
// (BestScoreText: 6 beyond 16 bits, 5 below 0), naming the file as the reader does.
// A table it takes is one that no later reading refuses, and that the update at the
// end of a game can never sort into one the board cannot show.
HighScoreTable ReadCheckedHighScoreTable(TextReader& reader);

// The board's best scores of the file's text: reads it whole first, failing as
// ReadCheckedHighScoreTable does; then the score of entry 1 and that of the first
// entry of `player`, searched for up to the first empty entry.
BestScoreTexts ReadBestScores(TextReader& reader, std::string_view player);

// Reads the next entry of the top-players list from a kListEnd reading, its name
// filled with dots to 30 characters as the list shows it (a longer one fails with 5);
// nothing when the reading is done.
std::optional<HighScoreEntry> ReadListEntry(HighScoreReader& entries);

// The entries the top-players list shows, names as read, failing as the list does:
// from entry 1 up to the first empty entry or score 0, at most 50.
std::vector<HighScoreEntry> ReadListedHighScores(TextReader& reader);

// Writes the table: per entry its name (a character the file cannot hold as a name
// becomes a blank), ",", and the score.
void WriteHighScoreTable(TextWriter& writer, const HighScoreTable& table);

// The first probe of the run: true when the file is present (the best scores are
// read next), false after creating it.
bool EnsureHighScoreFile(FileLayer& files);

// Writes the file with 50 empty entries.
void CreateHighScoreFile(FileLayer& files);

// ReadBestScores of the file: the reading of the table before every game.
BestScoreTexts ReadBestScores(FileLayer& files, std::string_view player);

// Reads the file's 50 entries and returns them with `score` for `player` sorted in,
// writing nothing, under the caller's lock held from this read to the rewrite; nothing
// when the same name and score stand in the file already or the score does not beat
// entry 50 of a full table.
std::optional<HighScoreTable> TableWithScore(FileLayer& files, std::string_view player,
                                             double score);

// The bytes of the file holding `table` (WriteHighScoreTable).
std::string HighScoreFileText(const HighScoreTable& table);

// Enters `score` for `player` as TableWithScore does and rewrites the file under the
// directory's lock (the caller may hold it longer), true when it rewrote the file; a
// finished game's score goes through EnterFinalScore (files/final_score.h) instead.
bool UpdateHighScores(FileLayer& files, std::string_view player, double score);

// The entries the top-players list shows, read after the check every game makes
// before it is played (ReadCheckedHighScoreTable, then ReadListedHighScores, of one
// reading of the file), so that this refuses what the game refuses, with the same
// failure; a missing file fails with 53.
std::vector<HighScoreEntry> ReadListedHighScores(FileLayer& files);

}  // namespace kubo

#endif  // KUBO_FILES_HIGH_SCORE_FILE_H_
