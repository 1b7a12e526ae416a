// Saved games: the save file's content, saving a game and taking it back.
#include "files/save_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/game_error.h"
#include "core/number_text.h"
#include "files/game_file_names.h"
#include "files/name_padding.h"
#include "files/save_file_lookups.h"
#include "files/save_index.h"
#include "files/save_intent.h"
#include "files/shared_change.h"
#include "files/system_error_value.h"
#include "rules/totals.h"

namespace kubo {
namespace {

constexpr std::string_view kOpenBoxItem = "..";
constexpr int kCellWidth = 2;
constexpr int kLargestCell = 99;
// How much of a refused item the failure shows.
constexpr std::size_t kShownItem = 20;

// The failure `value` of the save file `file` for the cell item `item`.
GameError RefusedItem(ErrorValue value, std::string_view item, std::string_view file) {
  const std::string shown(item.substr(0, kShownItem));
  return GameError(value, file,
                   "a box holds \"" + shown + (item.size() > kShownItem ? "..." : "") + "\"");
}

// The QUINZOR state runs from 0 (no QUINZOR box filled) to 4 (all three filled
// before this turn); the extra QUINZORs only count up from 0.
constexpr int16_t kMaxQuinzorState = 4;
constexpr int16_t kMaxExtraQuinzors = std::numeric_limits<int16_t>::max();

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

}  // namespace

std::string CellItemOf(const std::optional<int16_t>& box) {
  return box ? FormatNumberField(*box, kCellWidth) : std::string(kOpenBoxItem);
}

std::optional<int16_t> BoxOfSavedCell(std::string_view item, std::string_view file) {
  if (item == kOpenBoxItem) return std::nullopt;
  // A cell is read as every number of the game's files is, so a hand-edited "05" or
  // "7.0" loads as the score it shows; only a text beginning with "." is no number.
  if (!item.starts_with('.')) {
    int16_t value = 0;
    try {
      value = ToInteger16(NumberFromText(item));
    } catch (const GameError& error) {
      // The conversion's own failure (6), naming the file and the item.
      throw RefusedItem(error.value(), item, file);
    }
    if (value >= 0 && value <= kLargestCell) return value;
  }
  throw RefusedItem(ErrorValue::kIllegalFunctionCall, item, file);
}

void RequireOpenBox(const ScoreSheet& sheet, std::string_view file) {
  for (GameColumn game : kGameColumns) {
    for (Category category : kCategories) {
      if (!sheet.Box(category, game)) return;
    }
  }
  throw GameError(ErrorValue::kIllegalFunctionCall, file, "no box of the game is open");
}

// A QUINZOR counter read from the save file `file`, stored as every 16-bit number of
// the game's files is (rounded, a half to the even neighbour, so " 2.6 " is 3; beyond
// 16 bits fails with 6), then one a game can reach, from 0 to `highest` (anything else
// fails with 5); both failures name the file, what it is and the value.
int16_t SavedCounter(double value, int16_t highest, std::string_view what, std::string_view file) {
  std::string shown = NumberText(value);
  if (shown.starts_with(' ')) shown.erase(0, 1);
  const std::string said = std::string(what) + " is " + shown;
  int16_t counter = 0;
  try {
    counter = ToInteger16(value);
  } catch (const GameError& error) {
    throw FailureOfFile(error, file, said + ", beyond 16 bits");
  }
  if (counter >= 0 && counter <= highest) return counter;
  const std::string read_as =
      shown == std::to_string(counter) ? "" : " (read as " + std::to_string(counter) + ")";
  const std::string range = highest == std::numeric_limits<int16_t>::max()
                                ? "not 0 or more"
                                : "not from 0 to " + std::to_string(highest);
  throw GameError(ErrorValue::kIllegalFunctionCall, file, said + read_as + ", " + range);
}

void ReadSaveFileContent(TextReader& reader, std::string_view file, GameState& game) {
  // Read into a copy, so that a damaged file changes nothing of the game.
  GameState loaded = game;
  for (GameColumn g : kGameColumns) {
    for (Category category : kCategories) {
      loaded.score_sheet.Box(category, g) = BoxOfSavedCell(reader.ReadTextItem(), file);
    }
  }
  RequireOpenBox(loaded.score_sheet, file);
  loaded.extra_quinzors =
      SavedCounter(reader.ReadNumberItem(), kMaxExtraQuinzors, "the extra QUINZOR count", file);
  loaded.quinzor_state =
      SavedCounter(reader.ReadNumberItem(), kMaxQuinzorState, "the QUINZOR state", file);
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
  for (GameColumn g : kGameColumns) {
    for (Category category : kCategories) {
      writer.WriteTextItem(CellItemOf(game.score_sheet.Box(category, g)));
      writer.EndLine();
    }
  }
  writer.WriteNumberItem(game.extra_quinzors);
  writer.EndLine();
  writer.WriteNumberItem(game.quinzor_state);
  writer.EndLine();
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
