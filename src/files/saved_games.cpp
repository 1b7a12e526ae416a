// Saving a game, the save index, and resuming a saved game.
#include "files/saved_games.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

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

// Which save files exist, each probed once however many index entries name it: a
// large index names few distinct files.
class SaveFileProbes {
 public:
  explicit SaveFileProbes(ProgramContext& ctx) : ctx_(ctx) {}

  // Whether `file` is a save file name and the file is there. Anything else is never
  // opened.
  bool Exists(const std::string& file) {
    const auto known = known_.find(file);
    if (known != known_.end()) return known->second;
    const bool exists = IsSaveFileName(file) && ctx_.files.ProbeFile(file, ctx_.handling);
    known_.emplace(file, exists);
    return exists;
  }
  // What this run itself has just written or is about to delete.
  void Remember(const std::string& file, bool exists) { known_[file] = exists; }

 private:
  ProgramContext& ctx_;
  std::unordered_map<std::string, bool> known_;
};

// Whether an item read back can be written again as it was read: a hand-made quoted
// item may hold a comma, a quote or a line end, which written without its quotes would
// put the whole index out of step.
bool Rewritable(std::string_view item) {
  return item.find_first_of(",\"\r\n\x1a") == std::string_view::npos;
}

// Rewrites the index with its entries that are not taken, can be written back, and
// whose save file still exists: an entry without its file would otherwise hide the
// player's later saves.
void WriteSaveIndex(ProgramContext& ctx, const std::vector<SaveIndexEntry>& entries,
                    SaveFileProbes& probes) {
  std::vector<const SaveIndexEntry*> kept;
  for (const SaveIndexEntry& entry : entries) {
    if (!entry.name.empty() && Rewritable(entry.name) && Rewritable(entry.date) &&
        probes.Exists(entry.file)) {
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
std::string NewSaveFileName(ProgramContext& ctx, const std::vector<SaveIndexEntry>& index,
                            SaveFileProbes& probes) {
  const std::string stem = SaveFileStem(ctx.run.player_name);
  constexpr std::size_t kNumbers = kHighestNumber - kLowestNumber + 1;
  std::unordered_set<std::string> named;
  for (const SaveIndexEntry& entry : index) named.insert(entry.file);
  std::set<int> taken;
  auto free_name = [&](int n) -> std::optional<std::string> {
    if (taken.contains(n)) return std::nullopt;
    std::string name = SaveFileName(stem, n);
    if (named.contains(name) || probes.Exists(name)) {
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

// The player's first entry whose save file exists (when `file` is given, the first
// that names it); nothing when there is none. Each name looked at is filled to 30
// characters, as the index is then written back (a longer one fails with 5); leading
// blanks are not compared, since reading the item dropped them.
SaveIndexEntry* FindPlayersEntry(ProgramContext& ctx, std::vector<SaveIndexEntry>& index,
                                 SaveFileProbes& probes, std::optional<std::string> file) {
  const std::string_view player = NameKey(ctx.run.player_name);
  for (SaveIndexEntry& entry : index) {
    entry.name = PadName(entry.name, ' ', kSaveIndexFile);
    if (NameKey(entry.name) != player) continue;
    if (file && entry.file != *file) continue;
    // An entry whose file is gone (or is no save file at all) is passed over, so the
    // player's next entry can still be found.
    if (probes.Exists(entry.file)) return &entry;
  }
  return nullptr;
}

// After a failed index rewrite: the new save file is named nowhere, so it could never
// be resumed; it is removed unless the index turns out to name it after all. This
// runs on the way out of the rewrite's failure, which is the one reported: a failure
// here leaves the file, which no other save takes, as it is.
void RemoveUnnamedSaveFile(ProgramContext& ctx, const std::string& file) noexcept {
  try {
    ctx.files.Abandon();
    const std::vector<SaveIndexEntry> index = ReadSaveIndex(ctx);
    for (const SaveIndexEntry& entry : index) {
      if (entry.file == file) return;
    }
    ctx.files.DeleteFile(file);
  } catch (...) {
  }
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

std::string SaveGame(ProgramContext& ctx) {
  return InSection(kSaveSection, [&] {
    // From the index read to its rewrite: a save another game makes meanwhile would
    // otherwise be dropped, or two games draw the same free name.
    const DirectoryLock lock = ctx.files.LockDirectory();
    std::vector<SaveIndexEntry> index = ReadSaveIndex(ctx);
    SaveFileProbes probes(ctx);
    const std::string file = NewSaveFileName(ctx, index, probes);
    // The file is complete before the index names it.
    WriteSaveFile(ctx, file);
    probes.Remember(file, true);
    index.push_back(SaveIndexEntry{ctx.run.player_name, file, TodayText(ctx)});
    try {
      WriteSaveIndex(ctx, index, probes);
    } catch (const GameError&) {
      RemoveUnnamedSaveFile(ctx, file);
      throw;
    }
    return file;
  });
}

Step ResumeSavedGame(ProgramContext& ctx) {
  return InSection(kSaveSection, [&] {
    std::string file;
    {
      std::vector<SaveIndexEntry> index = ReadSaveIndex(ctx);
      SaveFileProbes probes(ctx);
      const SaveIndexEntry* found = FindPlayersEntry(ctx, index, probes, std::nullopt);
      if (found == nullptr) return Step::kFullRedraw;
      file = found->file;
    }

    ctx.console.ClearScreen();
    ctx.console.PrintAt("LOADING PREVIOUSLY SAVED GAME....", 2, 0, 11, 23);
    ctx.console.Pause(2);

    // The index is read again after the pause, under the lock: another game may have
    // changed it, or another terminal of this player taken the entry, in which case
    // nothing is loaded and a new game starts.
    const DirectoryLock lock = ctx.files.LockDirectory();
    std::vector<SaveIndexEntry> index = ReadSaveIndex(ctx);
    SaveFileProbes probes(ctx);
    SaveIndexEntry* found = FindPlayersEntry(ctx, index, probes, file);
    if (found == nullptr) return Step::kFullRedraw;
    found->name.clear();
    LoadSaveFile(ctx, file);
    // The index is rewritten before the file goes, so that a failed rewrite (a full
    // disk) leaves both as they were and the game can still be resumed. Another entry
    // naming the same file goes with it.
    probes.Remember(file, false);
    WriteSaveIndex(ctx, index, probes);
    // The game is out of the index now, so a file that cannot be deleted does not end
    // it: the delete is tried again at each later taking of the lock.
    try {
      ctx.files.DeleteFile(file);
    } catch (const GameError&) {
      ctx.files.RetryDeleteUnderLock(file);
    }
    return Step::kFullRedraw;
  });
}

}  // namespace kubo
