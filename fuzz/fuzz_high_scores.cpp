// Fuzz target: any bytes as the high-score file, fed to a TextReader and read for the
// check before a game, the best scores, the top-players list and the table the update
// sorts; then the file is updated with a new score on a game directory in memory. Each
// may fail with a GameError; none may crash, hang or trip a sanitizer. A file the check
// before a game takes, every other reading takes; a file the update rewrote must read
// back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_error.h"
#include "core/number_text.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/name_padding.h"
#include "files/text_reader.h"
#include "flow/name_entry.h"
#include "fuzz_context.h"

namespace {

using kubo::fuzzing::Fail;

// Runs one read of `file` through a TextReader of its own; a GameError is an
// accepted end of it.
template <typename Body>
bool Reads(std::string_view file, Body body) {
  kubo::TextReader reader{std::string(file), std::string(kubo::kHighScoreFileName)};
  try {
    body(reader);
    return true;
  } catch (const kubo::GameError&) {
    return false;
  }
}

// Every reader of the file, as the game runs them on it; false when one fails.
bool ReadsEveryWay(std::string_view file, const std::string& player) {
  const bool checked =
      Reads(file, [](kubo::TextReader& reader) { kubo::ReadCheckedHighScoreTable(reader); });
  bool all = checked;
  all &= Reads(file, [&](kubo::TextReader& reader) {
    const kubo::BestScoreTexts best = kubo::ReadBestScores(reader, player);
    if (best.top_score.size() > 6) Fail("best score wider than 16 bits", best.top_score);
  });
  // As the top-players list reads it: entry by entry up to the end of the list.
  int listed = -1;
  all &= Reads(file, [&](kubo::TextReader& reader) {
    kubo::HighScoreReader list(reader, kubo::HighScoreReach::kListEnd);
    int entries = 0;
    while (const std::optional<kubo::HighScoreEntry> entry = kubo::ReadListEntry(list)) {
      if (entry->name.size() != kubo::kNameWidth) Fail("listed name not 30 wide", entry->name);
      if (kubo::EndsList(*entry)) break;
      ++entries;
    }
    listed = entries;
  });
  all &= Reads(file, [&](kubo::TextReader& reader) {
    const std::size_t entries = kubo::ReadListedHighScores(reader).size();
    if (listed >= 0 && entries != static_cast<std::size_t>(listed))
      Fail("the listing and the list end at different entries");
  });
  all &= Reads(file, [&](kubo::TextReader& reader) {
    for (const kubo::HighScoreEntry& entry : kubo::ReadHighScoreTable(reader)) {
      if (entry.name.size() != kubo::kNameWidth) Fail("table name not 30 wide", entry.name);
    }
  });
  if (checked && !all) Fail("a table checked before a game is refused by a later reading");
  return all;
}

// Whether every score of a file the program wrote is one the best-score texts can
// show: a whole number of 0 to 32767 (a hand-made file can hold others, which fail
// as overflow or as a negative field when read for the board).
bool ScoresFitTheBoard(const std::string& file) {
  for (std::size_t line = 0; line < file.size();) {
    const std::size_t end = file.find("\r\n", line);
    if (end == std::string::npos) Fail("rewritten line without its end", file.substr(line));
    const std::string text = file.substr(line, end - line);
    if (text.size() < 33 || text[30] != ',') Fail("rewritten line out of form", text);
    const double score = kubo::NumberFromText(text.substr(31));
    if (!(score >= 0 && score <= 32767)) return false;
    line = end + 2;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view scores(reinterpret_cast<const char*>(data), size);
  const std::string player = kubo::PlayerNameOf("AL");
  ReadsEveryWay(scores, player);

  // The update reads and rewrites the file through the file layer.
  kubo::fuzzing::FuzzContext f;
  f.Put(kubo::kHighScoreFileName, scores);
  bool updated = false;
  try {
    updated = kubo::UpdateHighScores(f.files, player, 250);
  } catch (const kubo::GameError&) {
    f.files.Abandon();
  }
  const std::string* after = f.Get(kubo::kHighScoreFileName);
  if (after == nullptr) Fail("high-score file lost");
  if (!updated && *after != scores) Fail("update that wrote nothing changed the file");
  // A name read as a quoted item may hold a comma, a quote or a line end; the rewrite
  // blanks them, so every rewritten file reads back.
  if (updated && ScoresFitTheBoard(*after)) {
    // The program's own file: every reader takes it.
    if (!ReadsEveryWay(*after, player)) Fail("rewritten file does not read back", *after);
  }
  return 0;
}
