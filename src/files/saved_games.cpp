// Saving a game, the save index, and resuming a saved game.
#include "files/saved_games.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "console/number_text.h"
#include "files/name_padding.h"
#include "files/save_file_content.h"

namespace kubo {
namespace {

constexpr int kSaveSection = 999;
constexpr int kLowestNumber = 220;
constexpr int kHighestNumber = 998;
// Draws of a taken number before the save takes the lowest free one instead, so that
// a source that keeps giving the same number cannot stall it.
constexpr int kMaxDraws = 100000;

bool IsStemCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@';
}

std::string TodayText(ProgramContext& ctx) {
  const Date today = ctx.dates.Today();
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", today.year % 100, today.month, today.day);
  return text;
}

std::vector<SaveIndexEntry> ReadSaveIndex(ProgramContext& ctx) {
  std::vector<SaveIndexEntry> entries;
  if (!ctx.files.ProbeFile(kSaveIndexFile, ctx.handling)) return entries;
  ctx.files.OpenForInput(kSaveIndexFile);
  while (!ctx.files.EndOfFile()) {
    SaveIndexEntry entry;
    entry.name = ctx.files.ReadTextItem();
    entry.file = ctx.files.ReadTextItem();
    entry.date = ctx.files.ReadTextItem();
    entries.push_back(std::move(entry));
  }
  ctx.files.CloseAll();
  return entries;
}

bool SaveFileExists(ProgramContext& ctx, const std::string& file) {
  return IsSaveFileName(file) && ctx.files.ProbeFile(file, ctx.handling);
}

// Whether an item read back can be written again as it was read: a hand-made quoted
// item may hold a comma, a quote or a line end, which written without its quotes would
// put the whole index out of step.
bool Rewritable(std::string_view item) {
  return item.find_first_of(",\"\r\n\x1a") == std::string_view::npos;
}

// Rewrites the index with its entries that are not taken, can be written back, and
// whose save file still exists: an entry without its file would otherwise hide the
// player's later saves.
void WriteSaveIndex(ProgramContext& ctx, const std::vector<SaveIndexEntry>& entries) {
  std::vector<const SaveIndexEntry*> kept;
  for (const SaveIndexEntry& entry : entries) {
    if (!entry.name.empty() && Rewritable(entry.name) && Rewritable(entry.date) &&
        SaveFileExists(ctx, entry.file)) {
      kept.push_back(&entry);
    }
  }
  ctx.files.OpenForOutput(kSaveIndexFile);
  for (const SaveIndexEntry* entry : kept) {
    ctx.files.WriteTextItem(entry->name);
    ctx.files.WriteTextItem(",");
    ctx.files.WriteTextItem(entry->file);
    ctx.files.WriteTextItem(",");
    ctx.files.WriteTextItem(entry->date);
    ctx.files.EndLine();
  }
  ctx.files.CloseAll();
}

std::string SaveFileName(const std::string& stem, int number) {
  return stem + std::to_string(number) + ".SAV";
}

// Draws the save file's number as the game always has (220 to 998, the lowest ones
// twice as likely), again while that name is taken by a file or an index entry.
std::string NewSaveFileName(ProgramContext& ctx, const std::vector<SaveIndexEntry>& index) {
  const std::string stem = SaveFileStem(ctx.run.player_name);
  constexpr std::size_t kNumbers = kHighestNumber - kLowestNumber + 1;
  std::set<int> taken;
  auto free_name = [&](int n) -> std::optional<std::string> {
    if (taken.contains(n)) return std::nullopt;
    std::string name = SaveFileName(stem, n);
    const bool named = std::any_of(index.begin(), index.end(),
                                   [&](const SaveIndexEntry& e) { return e.file == name; });
    if (named || ctx.files.ProbeFile(name, ctx.handling)) {
      taken.insert(n);
      return std::nullopt;
    }
    return name;
  };
  for (int draw = 0; draw < kMaxDraws && taken.size() < kNumbers; ++draw) {
    int n = static_cast<int>(std::floor(ctx.random.Next() * 999));
    if (n < kLowestNumber) n += kLowestNumber;
    if (auto name = free_name(n)) return *name;
  }
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    if (auto name = free_name(n)) return *name;
  }
  throw GameError(error_value::kTooManyFiles, "every save file name of " + stem + " is taken");
}

void WriteSaveFile(ProgramContext& ctx, const std::string& file) {
  ctx.files.OpenForOutput(file);
  for (int game = 1; game <= kGames; ++game) {
    for (int row = 1; row <= kCategoryRows; ++row) {
      ctx.files.WriteTextItem(ctx.game.score_sheet.Cell(row, game));
      ctx.files.EndLine();
    }
  }
  ctx.files.WriteNumberItem(ctx.game.extra_quinzors);
  ctx.files.EndLine();
  ctx.files.WriteNumberItem(ctx.game.quinzor_state);
  ctx.files.EndLine();
  ctx.files.CloseAll();
}

void LoadSaveFile(ProgramContext& ctx, const std::string& file) {
  ctx.files.OpenForInput(file);
  for (int game = 1; game <= kGames; ++game) {
    for (int row = 1; row <= kCategoryRows; ++row) {
      ctx.game.score_sheet.Cell(row, game) = SavedCellText(ctx.files.ReadTextItem(), file);
    }
  }
  RequireOpenBox(ctx.game.score_sheet, file);
  ctx.game.extra_quinzors = ToInteger16(ctx.files.ReadNumberItem());
  ctx.game.quinzor_state = ToInteger16(ctx.files.ReadNumberItem());
  ctx.files.CloseAll();
}

}  // namespace

std::string SaveFileStem(std::string_view player_name) {
  std::string stem(player_name.substr(0, 5));
  stem.resize(5, ' ');
  for (char& c : stem) {
    if (!IsStemCharacter(c)) c = '@';
  }
  return stem;
}

bool IsSaveFileName(std::string_view name) {
  if (name.size() != 12 || !name.ends_with(".SAV")) return false;
  for (int i = 0; i < 5; ++i) {
    if (!IsStemCharacter(name[i])) return false;
  }
  for (int i = 5; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

void SaveGame(ProgramContext& ctx) {
  InSection(kSaveSection, [&] {
    std::vector<SaveIndexEntry> index = ReadSaveIndex(ctx);
    const std::string file = NewSaveFileName(ctx, index);
    // The file is complete before the index names it.
    WriteSaveFile(ctx, file);
    index.push_back(SaveIndexEntry{ctx.run.player_name, file, TodayText(ctx)});
    WriteSaveIndex(ctx, index);
  });
}

Step ResumeSavedGame(ProgramContext& ctx) {
  return InSection(kSaveSection, [&] {
    std::vector<SaveIndexEntry> index = ReadSaveIndex(ctx);
    const std::string_view player = NameKey(ctx.run.player_name);
    SaveIndexEntry* found = nullptr;
    for (SaveIndexEntry& entry : index) {
      // The search fills each name it looks at to 30 characters, as the index is
      // then written back (a longer one fails with 5); leading blanks are not
      // compared, since reading the item dropped them.
      entry.name = PadName(entry.name, ' ', kSaveIndexFile);
      if (NameKey(entry.name) != player) continue;
      // An entry whose file is gone (or is no save file at all) is passed over, so the
      // player's next entry can still be found.
      if (!SaveFileExists(ctx, entry.file)) continue;
      found = &entry;
      break;
    }
    if (found == nullptr) return Step::kFullRedraw;
    found->name.clear();

    ctx.console.ClearScreen();
    ctx.console.PrintAt("LOADING PREVIOUSLY SAVED GAME....", 2, 0, 11, 23);
    ctx.console.Pause(2);
    LoadSaveFile(ctx, found->file);
    // The index is rewritten before the file goes, so that a failed rewrite (a full
    // disk) leaves both as they were and the game can still be resumed.
    const std::string file = found->file;
    WriteSaveIndex(ctx, index);
    ctx.files.DeleteFile(file);
    return Step::kFullRedraw;
  });
}

}  // namespace kubo
