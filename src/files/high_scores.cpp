// The high-score file and the top-players screen.
#include "files/high_scores.h"

#include <array>
#include <string>
#include <utility>

#include "console/number_text.h"
#include "files/game_file_names.h"
#include "files/name_padding.h"
#include "files/upload_file.h"

namespace kubo {
namespace {

constexpr int kSignInSection = 999;
constexpr int kGameSection = 20;

constexpr std::string_view kEmptyMark = "..";
constexpr int kBestScoreWidth = 4;

// The top-players screen.
constexpr std::string_view kListTitle = "KUBOLANDIA        TOP        PLAYERS";
constexpr std::string_view kListHeading =
    "Player's Name                    Score  Player's Name                    Score";
constexpr int kFirstListRow = 5;  // the row before the first entry of a column
constexpr int kLastListRow = 20;
constexpr int kLeftColumn = 1;
constexpr int kRightColumn = 41;
constexpr int kScoreWidth = 6;

struct Entry {
  std::string name;  // 30 characters
  double score = 0;
};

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

void DrawListHead(Console& console) {
  console.ClearScreen();
  console.PrintAt(kListTitle, 4, 0, 1, 22);
  console.PrintAt(kListHeading, 3, 0, 3, 1);
}

}  // namespace

bool SamePlayerName(std::string_view file_name, std::string_view player_name) {
  return NameKey(file_name) == NameKey(player_name);
}

bool EnsureHighScoreFile(ProgramContext& ctx) {
  return InSection(kSignInSection, [&] {
    if (ctx.files.ProbeFile(kHighScoreFileName, ctx.handling)) return true;
    // Another game of the directory may create it at the same moment, and even enter
    // its first score: it is created only if it is still missing under the lock.
    const DirectoryLock lock = ctx.files.LockDirectory();
    if (ctx.files.ProbeFile(kHighScoreFileName, ctx.handling)) return true;
    CreateHighScoreFile(ctx);
    return false;
  });
}

void CreateHighScoreFile(ProgramContext& ctx) {
  InSection(kSignInSection, [&] {
    FileLayer& files = ctx.files;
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

void ReadBestScores(ProgramContext& ctx) {
  InSection(kSignInSection, [&] {
    FileLayer& files = ctx.files;
    files.OpenForInput(kHighScoreFileName);
    for (int i = 1; i <= kHighScoreTableSize; ++i) {
      std::string name = files.ReadTextItem();
      const double score = files.ReadNumberItem();
      if (i == 1) ctx.run.top_score_text = BestScoreText(score);
      name = PadName(name, ' ', kHighScoreFileName);
      if (IsEmptyEntry(name)) break;
      if (SamePlayerName(name, ctx.run.player_name)) {
        ctx.run.personal_best_text = BestScoreText(score);
        break;
      }
    }
    files.CloseAll();
  });
}

void UpdateHighScores(ProgramContext& ctx) {
  InSection(kGameSection, [&] {
    if (RecordFinalScore(ctx)) OfferTopPlayers(ctx);
  });
}

bool RecordFinalScore(ProgramContext& ctx) {
  return InSection(kGameSection, [&] {
    FileLayer& files = ctx.files;
    const std::string& player = ctx.run.player_name;
    const double final_score = ctx.game.final_score;
    // Held from the read to the upload record, so that no other game's entry is lost
    // in between; given back on return, before the offer waits for a key.
    const DirectoryLock lock = files.LockDirectory();

    std::array<Entry, kHighScoreTableSize> table;
    files.OpenForInput(kHighScoreFileName);
    for (Entry& entry : table) {
      std::string name = files.ReadTextItem();
      entry.score = files.ReadNumberItem();
      // Only a name read back empty becomes an empty entry; a short name such as AL
      // keeps its blanks, so it still matches its player after a rewrite.
      entry.name = name.empty() ? EmptyName() : PadName(name, ' ', kHighScoreFileName);
    }
    files.CloseAll();

    bool entered = false;
    for (Entry& entry : table) {
      if (SamePlayerName(entry.name, player) && entry.score == final_score) return false;
      if (IsEmptyEntry(entry.name)) {
        entry = Entry{player, final_score};
        entered = true;
        break;
      }
    }
    if (!entered) {
      if (table.back().score >= final_score) return false;
      table.back() = Entry{player, final_score};
    }

    // Bubble sort, highest first; equal scores are never exchanged, so a new score
    // ranks below the equal ones already there.
    for (int a = 0; a < kHighScoreTableSize - 1; ++a) {
      for (int b = kHighScoreTableSize - 2; b >= a; --b) {
        if (table[b].score < table[b + 1].score) std::swap(table[b], table[b + 1]);
      }
    }

    files.OpenForOutput(kHighScoreFileName);
    for (const Entry& entry : table) {
      files.WriteTextItem(WritableName(entry.name));
      files.WriteTextItem(",");
      files.WriteNumberItem(entry.score);
      files.EndLine();
    }
    files.CloseAll();

    AppendUploadRecord(ctx);
    return true;
  });
}

void OfferTopPlayers(ProgramContext& ctx) {
  InSection(kGameSection, [&] {
    Console& console = ctx.console;
    for (;;) {
      console.ClearScreen();
      console.PrintAt("Do You Want to View the Top Player List?", 2, 0, 11, 20);
      console.PrintAt("<Y/n>", 7, 0, 11, 61);
      console.PrintAt(" ", 7, 0, 11, 66);
      const Key key = console.WaitKey();
      if (key == "N") return;
      if (key == "Y" || key == "\r") {
        ShowTopPlayers(ctx);
        return;
      }
    }
  });
}

void ShowTopPlayers(ProgramContext& ctx) {
  InSection(kGameSection, [&] {
    Console& console = ctx.console;
    FileLayer& files = ctx.files;
    DrawListHead(console);
    int left_row = kFirstListRow;
    int right_row = kFirstListRow;
    files.OpenForInput(kHighScoreFileName);
    for (int i = 1; i <= kHighScoreTableSize; ++i) {
      const std::string name = PadName(files.ReadTextItem(), '.', kHighScoreFileName);
      const double score = files.ReadNumberItem();
      // The entry is placed before it is tested, so a full page asks for the next
      // one even when that turns out to be empty.
      int row = 0;
      int column = 0;
      bool ended = false;
      while (row == 0) {
        if (left_row < kLastListRow) {
          row = ++left_row;
          column = kLeftColumn;
        } else if (right_row < kLastListRow) {
          row = ++right_row;
          column = kRightColumn;
        } else if (console.PagePrompt()) {
          ended = true;
          break;
        } else {
          DrawListHead(console);
          left_row = kFirstListRow;
          right_row = kFirstListRow;
        }
      }
      if (ended || IsEmptyEntry(name) || score == 0) break;
      std::string score_text = NumberText(score);
      if (score_text.size() < kScoreWidth) {
        score_text.insert(0, kScoreWidth - score_text.size(), ' ');
      }
      console.PrintAt(name + "  " + score_text, 2, 0, row, column);
    }
    files.CloseAll();
    console.MoveCursor(22, 2);
    console.WriteText(std::string(70, ' '));
    console.PagePrompt();
    console.ClearScreen();
  });
}

}  // namespace kubo
