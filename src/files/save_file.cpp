// Saved games: the save file's content, saving a game and taking it back.
#include "files/save_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/game_error.h"
#include "files/game_file_names.h"
#include "files/name_padding.h"
#include "files/save_file_lookups.h"
#include "files/save_index.h"
#include "files/save_intent.h"
#include "files/save_layout.h"
#include "files/shared_change.h"
#include "rules/totals.h"

namespace kubo {
namespace {

constexpr int kLowestNumber = 220;
constexpr int kHighestNumber = 998;
// Draws of a taken number before the save takes the lowest free one instead, so that
// a source that keeps giving the same number cannot stall it.
constexpr int kMaxDraws = 100000;

bool IsStemCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@';
}

std::string SaveFileName(const std::string& stem, int number) {
  return stem + std::to_string(number) + std::string(kSaveFileExtension);
}

// Draws the save file's number as the game always has (220 to 998, the lowest ones
// twice as likely), again while that name is taken: by an index entry, by any entry
// of the directory's listing, or, for the name drawn, by what its probe finds.
std::string NewSaveFileName(std::string_view player, RandomSource& random,
                            const std::vector<SaveIndexEntry>& index, SaveFileLookups& lookups) {
  const std::string stem = SaveFileStem(player);
  constexpr std::size_t kNumbers = kHighestNumber - kLowestNumber + 1;
  // Only the entries of this stem can name one of its names.
  std::unordered_set<std::string_view> named;
  for (const SaveIndexEntry& entry : index) {
    if (entry.file.starts_with(stem)) named.insert(entry.file);
  }
  std::set<int> taken;
  auto free_name = [&](int n) -> std::optional<std::string> {
    if (taken.contains(n)) return std::nullopt;
    std::string name = SaveFileName(stem, n);
    if (named.contains(name) || lookups.Listed(name) || lookups.Probe(name)) {
      taken.insert(n);
      return std::nullopt;
    }
    return name;
  };
  for (int draw = 0; draw < kMaxDraws && taken.size() < kNumbers; ++draw) {
    int n = static_cast<int>(std::floor(random.Next() * 999));
    if (n < kLowestNumber) n += kLowestNumber;
    if (auto name = free_name(n)) return *name;
  }
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    if (auto name = free_name(n)) return *name;
  }
  throw GameError(ErrorValue::kTooManyFiles, stem + "???.SAV",
                  "all " + std::to_string(kNumbers) + " names of this stem are taken");
}

// Whether the index names `file` now; also when the index cannot be read, so that
// nothing is taken for made that may not be.
bool IndexStillNames(FileLayer& files, const std::string& file) noexcept {
  try {
    files.Abandon();
    return IndexNames(ReadSaveIndex(files), file);
  } catch (...) {
    return true;
  }
}

// On the way out of a save's failure, the failure it reports: unless the index names
// the new save file after all (the save is made then, and its intent finishes it), the
// save is taken back, its file and then its intent removed, so that a save reported as
// failed leaves no trace. What cannot be removed stays: an intent left is finished by
// the next game to take the lock, which saves the game after all.
void TakeBackSave(FileLayer& files, const std::string& file) noexcept {
  if (IndexStillNames(files, file)) return;
  try {
    files.DeleteIfPresent(file);
    files.DeleteIfPresent(kSaveIntentFileName);
  } catch (...) {
  }
}

// On the way out of a resume's failure before its commit: the intent goes, where it
// can (else the next game to take the lock removes it, finding the index unchanged).
void TakeBackResume(FileLayer& files) noexcept {
  try {
    files.DeleteIfPresent(kSaveIntentFileName);
  } catch (...) {
  }
}

void LoadSaveFile(FileLayer& files, const std::string& file, GameState& game) {
  ReadSaveFileContent(files.OpenForInput(file), file, game);
  files.CloseAll();
}

// The player's first entry whose save file exists (when `file` is given, the first
// that names it); nothing when there is none. Each name looked at is filled to 30
// characters, as the index is then written back (a longer one fails with 5); leading
// blanks are not compared, since reading the item dropped them.
SaveIndexEntry* FindPlayersEntry(std::string_view player_name, std::vector<SaveIndexEntry>& index,
                                 SaveFileLookups& lookups, std::optional<std::string> file) {
  const std::string_view player = NameKey(player_name);
  for (SaveIndexEntry& entry : index) {
    entry.name = PadName(entry.name, ' ', kSaveIndexFileName);
    if (NameKey(entry.name) != player) continue;
    if (file && entry.file != *file) continue;
    // An entry whose file is gone (or is no save file at all) is passed over, so the
    // player's next entry can still be found.
    if (lookups.Probe(entry.file)) return &entry;
  }
  return nullptr;
}

// A game whose category boxes are all filled could never be played on: such a save
// file is damaged and fails with 5, naming it.
void RequireOpenBox(const ScoreSheet& sheet, std::string_view file) {
  for (GameColumn game : kGameColumns) {
    for (Category category : kCategories) {
      if (!sheet.Box(category, game)) return;
    }
  }
  throw GameError(ErrorValue::kIllegalFunctionCall, file, "no box of the game is open");
}

}  // namespace

void ReadSaveFileContent(TextReader& reader, std::string_view file, GameState& game) {
  // Read into a copy, so that a damaged file changes nothing of the game.
  GameState loaded = game;
  for (std::size_t line = 0; line < kSaveLayout.size(); ++line) {
    const SaveField& field = kSaveLayout[line];
    SetFieldValue(loaded, field, ValueOfSaveItem(field, ReadSaveItem(reader, field), file));
    // A file without an open box fails as that, whatever follows the boxes.
    if (line + 1 == kSavedBoxes) RequireOpenBox(loaded.score_sheet, file);
  }
  // The totals the game's first score will compute must be ones the board can show.
  try {
    static_cast<void>(TotalsOf(loaded));
  } catch (const GameError&) {
    throw GameError(ErrorValue::kIllegalFunctionCall, file,
                    "its totals are more than the board can show");
  }
  game = loaded;
}

void WriteSaveFileContent(TextWriter& writer, const GameState& game) {
  for (const SaveField& field : kSaveLayout) {
    WriteSaveItem(writer, field, game);
    writer.EndLine();
  }
}

std::string SaveFileStem(std::string_view player_name) {
  std::string stem(player_name.substr(0, 5));
  stem.resize(5, ' ');
  for (char& c : stem) {
    if (!IsStemCharacter(c)) c = '@';
  }
  return stem;
}

bool IsSaveFileName(std::string_view name) {
  if (name.size() != 12 || !name.ends_with(kSaveFileExtension)) return false;
  for (int i = 0; i < 5; ++i) {
    if (!IsStemCharacter(name[i])) return false;
  }
  for (int i = 5; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

std::string SaveGame(FileLayer& files, std::string_view player, const GameState& game,
                     RandomSource& random, const Date& today) {
  // Once its intent is in place, a lock lost (like a kill) leaves the save for whoever
  // takes the lock next to finish, this game taking it again among them; a failure
  // takes it back.
  std::optional<std::string> saved;
  return ChangeSharedFiles(files, [&] {
    if (saved) return *saved;
    // From the index read to its rewrite: a save another game makes meanwhile would
    // otherwise be dropped, or two games draw the same free name.
    std::vector<SaveIndexEntry> index = ReadSaveIndex(files);
    SaveFileLookups lookups(files);
    SaveIntent intent;
    intent.kind = SaveIntent::Kind::kSave;
    intent.file = NewSaveFileName(player, random, index, lookups);
    intent.entry = SaveIndexEntry{std::string(player), intent.file, SaveIndexDate(today)};
    TextWriter content;
    WriteSaveFileContent(content, game);
    intent.content = content.text();
    // An index the game may not write stops the save here, before anything is written.
    files.RequireWritable(kSaveIndexFileName);
    files.ReplaceFile(kSaveIntentFileName, SaveIntentText(intent));
    saved = intent.file;
    try {
      ApplySaveIntent(files, intent, false, std::move(index), lookups);
    } catch (const GameError&) {
      TakeBackSave(files, intent.file);
      throw;
    }
    return intent.file;
  });
}

std::optional<std::string> FindSavedGame(FileLayer& files, std::string_view player) {
  std::vector<SaveIndexEntry> index = ReadSaveIndex(files);
  SaveFileLookups lookups(files);
  const SaveIndexEntry* found = FindPlayersEntry(player, index, lookups, std::nullopt);
  if (found == nullptr) return std::nullopt;
  return found->file;
}

bool TakeSavedGame(FileLayer& files, std::string_view player, const std::string& file,
                   GameState& game) {
  // Once the index is rewritten without it the game is the player's, whatever comes:
  // what is left (the file's delete, the intent's close) is finished by whoever takes
  // the lock next, and its failure does not take the game away again.
  bool taken = false;
  try {
    return ChangeSharedFiles(files, [&] {
      if (taken) return true;
      // The index is read again under the lock: another game may have changed it, or
      // another terminal of this player taken the entry, in which case nothing is
      // loaded.
      std::vector<SaveIndexEntry> index = ReadSaveIndex(files);
      SaveFileLookups lookups(files);
      SaveIndexEntry* found = FindPlayersEntry(player, index, lookups, file);
      if (found == nullptr) return false;
      found->name.clear();
      // The whole game is read and checked before anything is taken: a damaged file
      // leaves the index and the file as they were.
      GameState loaded = game;
      LoadSaveFile(files, file, loaded);
      // An index the game may not write stops the resume here, before anything is
      // written.
      files.RequireWritable(kSaveIndexFileName);
      SaveIntent intent;
      intent.kind = SaveIntent::Kind::kTake;
      intent.file = file;
      files.ReplaceFile(kSaveIntentFileName, SaveIntentText(intent));
      // The resume's one commit. Another entry naming the same file goes with it.
      lookups.Remember(file, false);
      try {
        RewriteSaveIndex(files, std::move(index), lookups);
      } catch (const GameError&) {
        // A failure after the rename itself (the directory's sync) has made it.
        if (IndexStillNames(files, file)) {
          TakeBackResume(files);
          throw;
        }
      }
      taken = true;
      game = loaded;
      ApplyTakeIntent(files, file, false);
      return true;
    });
  } catch (const GameError&) {
    // A failure after the commit leaves the intent, for the next taking to finish.
    if (!taken) throw;
    files.Abandon();
    return true;
  }
}

}  // namespace kubo
