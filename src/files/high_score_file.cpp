// The high-score file.
#include "files/high_score_file.h"

#include <string>
#include <utility>

#include "core/game_error.h"
#include "core/number_text.h"
#include "files/name_padding.h"
#include "files/shared_change.h"
#include "files/system_error_value.h"

namespace kubo {
namespace {

constexpr std::string_view kEmptyMark = "..";
constexpr int kBestScoreWidth = 4;

std::string EmptyName() { return std::string(kNameWidth, '.'); }

bool IsEmptyEntry(std::string_view name) { return name.starts_with(kEmptyMark); }

// The name as the file can hold it: a hand-made name read back from a quoted item may
// hold a comma, a quote, a line end or an end-of-file byte, which written as they stand
// would put every later entry out of step. Each becomes a blank, so the score is kept.
std::string WritableName(std::string name) {
  for (char& c : name) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n' || c == '\x1a') c = ' ';
  }
  return name;
}

}  // namespace

std::optional<HighScoreEntry> HighScoreReader::Next() {
  if (done_ || read_ == kHighScoreTableSize) return std::nullopt;
  HighScoreEntry entry;
  entry.name = text_.ReadTextItem();
  entry.score = text_.ReadNumberItem();
  ++read_;
  switch (reach_) {
    case HighScoreReach::kPlayersEntry:
      done_ = IsEmptyEntry(entry.name) || SamePlayerName(entry.name, player_);
      break;
    case HighScoreReach::kWholeTable:
      break;
    case HighScoreReach::kListEnd:
      done_ = EndsList(entry);
      break;
  }
  return entry;
}

std::string FilledName(std::string_view name, char filler) {
  return PadName(name, filler, kHighScoreFileName);
}

bool EndsList(const HighScoreEntry& entry) {
  // A name shorter than two characters filled with dots is empty too.
  return IsEmptyEntry(entry.name + std::string(kEmptyMark)) || entry.score == 0;
}

bool SamePlayerName(std::string_view file_name, std::string_view player_name) {
  return NameKey(file_name) == NameKey(player_name);
}

std::string BestScoreText(double score, std::string_view file) {
  try {
    return FormatNumberField(ToInteger16(score), kBestScoreWidth);
  } catch (const GameError& error) {
    std::string shown = NumberText(score);
    if (shown.starts_with(' ')) shown.erase(0, 1);
    throw FailureOfFile(error, file, "the score " + shown + " cannot be shown on the board");
  }
}

HighScoreTable ReadHighScoreTable(TextReader& reader) {
  HighScoreReader entries(reader, HighScoreReach::kWholeTable);
  HighScoreTable table;
  for (HighScoreEntry& entry : table) {
    entry = *entries.Next();
    // Only a name read back empty becomes an empty entry; a short name such as AL
    // keeps its blanks, so it still matches its player after a rewrite.
    entry.name = entry.name.empty() ? EmptyName() : PadName(entry.name, ' ', reader.name());
  }
  return table;
}

HighScoreTable ReadCheckedHighScoreTable(TextReader& reader) {
  HighScoreTable table = ReadHighScoreTable(reader);
  // Every score, wherever it stands: a score below an empty entry is sorted to the
  // top by the next rewrite, where the board shows it.
  for (const HighScoreEntry& entry : table) BestScoreText(entry.score, reader.name());
  return table;
}

BestScoreTexts ReadBestScores(TextReader& reader, std::string_view player) {
  // The whole table is checked before any game is played on it, so that the end of the
  // game does not find the damage after the score is made; the texts then come from
  // the entries the board has always taken them from.
  TextReader whole = reader;
  ReadCheckedHighScoreTable(whole);
  HighScoreReader entries(reader, HighScoreReach::kPlayersEntry, player);
  BestScoreTexts best;
  for (int i = 1; std::optional<HighScoreEntry> entry = entries.Next(); ++i) {
    if (i == 1) best.top_score = BestScoreText(entry->score, reader.name());
    const std::string name = FilledName(entry->name, ' ');
    if (!IsEmptyEntry(name) && SamePlayerName(name, player)) {
      best.personal_best = BestScoreText(entry->score, reader.name());
    }
  }
  return best;
}

std::optional<HighScoreEntry> ReadListEntry(HighScoreReader& entries) {
  std::optional<HighScoreEntry> entry = entries.Next();
  if (entry) entry->name = FilledName(entry->name, '.');
  return entry;
}

std::vector<HighScoreEntry> ReadListedHighScores(TextReader& reader) {
  HighScoreReader entries(reader, HighScoreReach::kListEnd);
  std::vector<HighScoreEntry> listed;
  while (std::optional<HighScoreEntry> entry = entries.Next()) {
    // Filled with "." as the list fills it, so a name too long to fill fails as it
    // does there.
    FilledName(entry->name, '.');
    if (EndsList(*entry)) break;
    listed.push_back(std::move(*entry));
  }
  return listed;
}

void WriteHighScoreTable(TextWriter& writer, const HighScoreTable& table) {
  for (const HighScoreEntry& entry : table) {
    writer.WriteTextItem(WritableName(entry.name));
    writer.WriteTextItem(",");
    writer.WriteNumberItem(entry.score);
    writer.EndLine();
  }
}

bool EnsureHighScoreFile(FileLayer& files) {
  if (files.ProbeFile(kHighScoreFileName)) return true;
  // Another game of the directory may create it at the same moment, and even enter
  // its first score: it is created only if it is still missing under the lock.
  return ChangeSharedFiles(files, [&] {
    if (files.ProbeFile(kHighScoreFileName)) return true;
    CreateHighScoreFile(files);
    return false;
  });
}

void CreateHighScoreFile(FileLayer& files) {
  ChangeSharedFiles(files, [&] {
    HighScoreTable table;
    for (HighScoreEntry& entry : table) entry = HighScoreEntry{EmptyName(), 0};
    TextWriter writer;
    WriteHighScoreTable(writer, table);
    files.ReplaceFile(kHighScoreFileName, writer.text());
  });
}

BestScoreTexts ReadBestScores(FileLayer& files, std::string_view player) {
  BestScoreTexts best = ReadBestScores(files.OpenForInput(kHighScoreFileName), player);
  files.CloseAll();
  return best;
}

std::optional<HighScoreTable> TableWithScore(FileLayer& files, std::string_view player,
                                             double final_score) {
  HighScoreTable table = ReadHighScoreTable(files.OpenForInput(kHighScoreFileName));
  files.CloseAll();

  bool entered = false;
  for (HighScoreEntry& entry : table) {
    if (SamePlayerName(entry.name, player) && entry.score == final_score) return std::nullopt;
    if (IsEmptyEntry(entry.name)) {
      entry = HighScoreEntry{std::string(player), final_score};
      entered = true;
      break;
    }
  }
  if (!entered) {
    if (table.back().score >= final_score) return std::nullopt;
    table.back() = HighScoreEntry{std::string(player), final_score};
  }

  // Bubble sort, highest first; equal scores are never exchanged, so a new score
  // ranks below the equal ones already there.
  for (int a = 0; a < kHighScoreTableSize - 1; ++a) {
    for (int b = kHighScoreTableSize - 2; b >= a; --b) {
      if (table[b].score < table[b + 1].score) std::swap(table[b], table[b + 1]);
    }
  }
  return table;
}

std::string HighScoreFileText(const HighScoreTable& table) {
  TextWriter writer;
  WriteHighScoreTable(writer, table);
  return writer.text();
}

bool UpdateHighScores(FileLayer& files, std::string_view player, double final_score) {
  // Held from the read to the rewrite, so that no other game's entry is lost in
  // between.
  return ChangeSharedFiles(files, [&] {
    const std::optional<HighScoreTable> table = TableWithScore(files, player, final_score);
    if (!table) return false;
    files.ReplaceFile(kHighScoreFileName, HighScoreFileText(*table));
    return true;
  });
}

std::vector<HighScoreEntry> ReadListedHighScores(FileLayer& files) {
  TextReader& reader = files.OpenForInput(kHighScoreFileName);
  // The same bytes, read from their start for each of the two readings.
  TextReader whole = reader;
  ReadCheckedHighScoreTable(whole);
  std::vector<HighScoreEntry> entries = ReadListedHighScores(reader);
  files.CloseAll();
  return entries;
}

}  // namespace kubo
