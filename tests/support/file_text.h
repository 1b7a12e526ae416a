// File contents for tests, in the forms the game's files use.
#ifndef KUBO_TESTS_SUPPORT_FILE_TEXT_H_
#define KUBO_TESTS_SUPPORT_FILE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/save_layout.h"
#include "rules/category.h"
#include "rules/game_column.h"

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

// The counter lines of the tests' saved games: extra_quinzors 0, quinzor_state 1.
inline const std::vector<std::string> kTestCounterLines = {" 0 ", " 1 "};

// A save file's lines, one for each field of the save layout: `cells` on the first box
// lines in the file's order, the other boxes open (".."), then `counters` on the first
// counter lines, each other counter at the lowest value of its range (" 0 "). Each
// line is written out here as the tests give it, so that a test checks the game's
// writing and reading of the items; only which lines there are comes from the layout.
inline std::vector<std::string> SaveFileLines(const std::vector<std::string>& cells,
                                              const std::vector<std::string>& counters) {
  std::vector<std::string> lines;
  std::size_t cell = 0;
  std::size_t counter = 0;
  for (const SaveField& field : kSaveLayout) {
    if (field.form == SaveItemForm::kBoxCell) {
      lines.push_back(cell < cells.size() ? cells[cell] : "..");
      ++cell;
    } else {
      lines.push_back(counter < counters.size() ? counters[counter]
                                                : " " + std::to_string(field.lowest) + " ");
      ++counter;
    }
  }
  return lines;
}

// The save file of those lines, each ended by carriage return and line feed.
inline std::string SaveFileText(const std::vector<std::string>& cells,
                                const std::vector<std::string>& counters) {
  return Crlf(SaveFileLines(cells, counters));
}

// A saved game whose first box holds `first_cell` and whose other boxes are open, then
// the counters of kTestCounterLines.
inline std::string SaveFileText(const std::string& first_cell) {
  return SaveFileText({first_cell}, kTestCounterLines);
}

// A saved game in which every box holds `cell`, then `counters`.
inline std::string FullSaveFileText(const std::string& cell,
                                    const std::vector<std::string>& counters) {
  return SaveFileText(std::vector<std::string>(kSavedBoxes, cell), counters);
}

// One box of a saved game, and the cell line that holds it.
struct SavedCell {
  Category category;
  GameColumn game;
  std::string text;
};

// A saved game whose boxes are open but for `cells`, then `counters` as SaveFileText
// takes them.
inline std::string SaveFileOfBoxes(const std::vector<SavedCell>& cells,
                                   const std::vector<std::string>& counters) {
  std::vector<std::string> lines;
  for (const SaveField& field : kSaveLayout) {
    if (field.form != SaveItemForm::kBoxCell) continue;
    lines.push_back("..");
    for (const SavedCell& cell : cells) {
      if (cell.category == field.category && cell.game == field.game) lines.back() = cell.text;
    }
  }
  return SaveFileText(lines, counters);
}

// `text` without its last line.
inline std::string WithoutLastLine(const std::string& text) {
  if (text.size() < 3) return "";
  const std::size_t end = text.rfind("\r\n", text.size() - 3);
  return end == std::string::npos ? "" : text.substr(0, end + 2);
}

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_FILE_TEXT_H_
