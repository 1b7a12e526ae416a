// File contents for tests, in the forms the game's files use.
#ifndef KUBO_TESTS_SUPPORT_FILE_TEXT_H_
#define KUBO_TESTS_SUPPORT_FILE_TEXT_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kubo::testing {

// The lines, each ended by carriage return and line feed.
inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A name filled to the files' 30 characters.
inline std::string PaddedName(std::string_view name, char fill = ' ') {
  std::string padded(name);
  padded.resize(30, fill);
  return padded;
}

// A high-score entry without its line end: the 30-character name, ",", the score
// with its sign place (a blank or "-"), and a blank. Written out here rather than by
// the game's number formatting, so that the tests check that formatting too.
inline std::string ScoreEntry(std::string_view name, int score) {
  return PaddedName(name) + "," + (score < 0 ? "" : " ") + std::to_string(score) + " ";
}

// The same with the score's text written as given.
inline std::string ScoreEntry(std::string_view name, std::string_view score_text) {
  return PaddedName(name) + "," + std::string(score_text) + " ";
}

// The entry of an empty place in the table: 30 dots and a score of 0.
inline std::string EmptyScoreEntry() { return ScoreEntry(PaddedName("", '.'), 0); }

// The entries above as lines of the file, with their line ends.
inline std::string ScoreLine(std::string_view name, int score) {
  return ScoreEntry(name, score) + "\r\n";
}
inline std::string EmptyScoreLine() { return EmptyScoreEntry() + "\r\n"; }

// A high-score file: the given entries, then empty ones up to 50, each line ended by
// carriage return and line feed.
inline std::string ScoreFileText(std::vector<std::string> entries) {
  while (entries.size() < 50) entries.push_back(EmptyScoreEntry());
  return Crlf(entries);
}

// One place of the high-score table.
struct Standing {
  std::string name;
  int score;
};

// The high-score file of the given standings, then empty places up to 50.
inline std::string ScoreFileOf(const std::vector<Standing>& standings) {
  std::vector<std::string> entries;
  for (const Standing& s : standings) entries.push_back(ScoreEntry(s.name, s.score));
  return ScoreFileText(std::move(entries));
}

// A full table: P1 with 1000 down to P50 with 510.
inline std::vector<Standing> FullScoreTable() {
  std::vector<Standing> standings;
  for (int i = 1; i <= 50; ++i) standings.push_back({"P" + std::to_string(i), 1010 - 10 * i});
  return standings;
}

// A high-score file of `lines` lines that the table's 50 do not fill: ANN's entry,
// then empty ones.
inline std::string ShortScoreFile(int lines) {
  std::string file = ScoreLine("ANN", 250);
  for (int i = 1; i < lines; ++i) file += EmptyScoreLine();
  return file;
}

// Bytes that are no table (2000 of them, none 0): their reading ends inside an entry.
inline std::string GarbageScoreFile() {
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251 + 1);
  return bytes;
}

// A table of 50 entries in which an empty entry 2 hides the score `score_text` of
// entry 3 (line 3) from the board's reading of the best scores.
inline std::string HiddenScoreFile(std::string_view score_text) {
  return ScoreFileText({ScoreEntry("ANN", 250), EmptyScoreEntry(), ScoreEntry("B", score_text)});
}

// A saved game whose first box holds `first_cell` and whose other 38 boxes are open,
// then extra_quinzors 0 and quinzor_state 1.
inline std::string SaveFileText(const std::string& first_cell) {
  std::vector<std::string> lines{first_cell};
  while (lines.size() < 39) lines.push_back("..");
  lines.push_back(" 0 ");
  lines.push_back(" 1 ");
  return Crlf(lines);
}

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_FILE_TEXT_H_
