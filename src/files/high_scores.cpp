// The high-score file.
#include "files/high_scores.h"

#include <array>
#include <string>
#include <utility>

#include "core/number_text.h"
#include "core/sections.h"
#include "files/game_file_names.h"
#include "files/name_padding.h"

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

std::string BestScoreText(double score) {
  return FormatNumberField(ToInteger16(score), kBestScoreWidth);
}

}  // namespace

bool SamePlayerName(std::string_view file_name, std::string_view player_name) {
  return NameKey(file_name) == NameKey(player_name);
}

bool EnsureHighScoreFile(FileLayer& files) {
  return InSection(section::kEnsureHighScoreFile, [&] {
    if (files.ProbeFile(kHighScoreFileName)) return true;
    // Another game of the directory may create it at the same moment, and even enter
    // its first score: it is created only if it is still missing under the lock.
    const DirectoryLock lock = files.LockDirectory();
    if (files.ProbeFile(kHighScoreFileName)) return true;
    CreateHighScoreFile(files);
    return false;
  });
}

void CreateHighScoreFile(FileLayer& files) {
  InSection(section::kCreateHighScoreFile, [&] {
    const DirectoryLock lock = files.LockDirectory();
    files.OpenForOutput(kHighScoreFileName);
    for (int i = 0; i < kHighScoreTableSize; ++i) {
      files.WriteTextItem(EmptyName());
      files.WriteTextItem(",");
      files.WriteNumberItem(int16_t{0});
      files.EndLine();
    }
    files.CloseAll();
  });
}

BestScoreTexts ReadBestScores(FileLayer& files, std::string_view player) {
  return InSection(section::kReadBestScores, [&] {
    files.OpenForInput(kHighScoreFileName);
    BestScoreTexts best = ReadBestScores(files.Input(), player);
    files.CloseAll();
    return best;
  });
}

BestScoreTexts ReadBestScores(TextReader& reader, std::string_view player) {
  BestScoreTexts best;
  for (int i = 1; i <= kHighScoreTableSize; ++i) {
    std::string name = reader.ReadTextItem();
    const double score = reader.ReadNumberItem();
    if (i == 1) best.top_score = BestScoreText(score);
    name = PadName(name, ' ', kHighScoreFileName);
    if (IsEmptyEntry(name)) break;
    if (SamePlayerName(name, player)) {
      best.personal_best = BestScoreText(score);
      break;
    }
  }
  return best;
}

HighScoreTable ReadHighScoreTable(TextReader& reader) {
  HighScoreTable table;
  for (HighScoreEntry& entry : table) {
    std::string name = reader.ReadTextItem();
    entry.score = reader.ReadNumberItem();
    // Only a name read back empty becomes an empty entry; a short name such as AL
    // keeps its blanks, so it still matches its player after a rewrite.
    entry.name = name.empty() ? EmptyName() : PadName(name, ' ', kHighScoreFileName);
  }
  return table;
}

bool UpdateHighScores(FileLayer& files, std::string_view player, double final_score) {
  return InSection(section::kUpdateHighScores, [&] {
    // Held from the read to the rewrite, so that no other game's entry is lost in
    // between.
    const DirectoryLock lock = files.LockDirectory();

    files.OpenForInput(kHighScoreFileName);
    HighScoreTable table = ReadHighScoreTable(files.Input());
    files.CloseAll();

    bool entered = false;
    for (HighScoreEntry& entry : table) {
      if (SamePlayerName(entry.name, player) && entry.score == final_score) return false;
      if (IsEmptyEntry(entry.name)) {
        entry = HighScoreEntry{std::string(player), final_score};
        entered = true;
        break;
      }
    }
    if (!entered) {
      if (table.back().score >= final_score) return false;
      table.back() = HighScoreEntry{std::string(player), final_score};
    }

    // Bubble sort, highest first; equal scores are never exchanged, so a new score
    // ranks below the equal ones already there.
    for (int a = 0; a < kHighScoreTableSize - 1; ++a) {
      for (int b = kHighScoreTableSize - 2; b >= a; --b) {
        if (table[b].score < table[b + 1].score) std::swap(table[b], table[b + 1]);
      }
    }

    files.OpenForOutput(kHighScoreFileName);
    for (const HighScoreEntry& entry : table) {
      files.WriteTextItem(WritableName(entry.name));
      files.WriteTextItem(",");
      files.WriteNumberItem(entry.score);
      files.EndLine();
    }
    files.CloseAll();
    return true;
  });
}

bool ListEntry::EndsList() const { return IsEmptyEntry(name) || score == 0; }

ListEntry ReadListEntry(FileLayer& files) {
  return InSection(section::kReadListEntry, [&] { return ReadListEntry(files.Input()); });
}

ListEntry ReadListEntry(TextReader& reader) {
  ListEntry entry;
  entry.name = PadName(reader.ReadTextItem(), '.', kHighScoreFileName);
  entry.score = reader.ReadNumberItem();
  return entry;
}

}  // namespace kubo
