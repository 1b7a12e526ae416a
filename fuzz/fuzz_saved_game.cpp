// Fuzz target: any bytes as the save index and a save file. The input is the index up
// to its first byte 255 and the save file after it (a complete save file of the
// program's own when there is none). A byte 254 in the save file ends what the input
// gives of it: the lines of the program's own save file follow from the one after the
// last line given, so that a seed names only the lines it changes, whatever the
// layout. Each is fed to a TextReader and read as the game reads it; reading may fail
// with a GameError. A save file it takes holds in each field of the layout a value of
// the field's range, one box open, and saves (beside the index as it stands) into a
// file and an index entry that read back as the same game. Resuming from the two files
// on a game directory in memory may fail too, but never opens or deletes a file that
// is no save file, and loads what the save file's reading took.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_error.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/save_file.h"
#include "files/save_index.h"
#include "files/save_layout.h"
#include "files/text_reader.h"
#include "flow/name_entry.h"
#include "fuzz_context.h"
#include "own_save_file.h"
#include "rules/sheet.h"

namespace {

using kubo::fuzzing::Fail;
using kubo::fuzzing::GivenSaveFile;
using kubo::fuzzing::ProgramSaveFile;
using kubo::fuzzing::SavedFields;

constexpr std::string_view kSaveFile = "AL@@@457.SAV";

// The save file read through a TextReader into a reset game; nothing when it fails.
std::optional<kubo::GameState> ReadSave(std::string_view bytes, std::string_view name) {
  kubo::GameState game;
  kubo::ResetSheet(game);
  kubo::TextReader reader{std::string(bytes), std::string(name)};
  try {
    kubo::ReadSaveFileContent(reader, name, game);
  } catch (const kubo::GameError&) {
    return std::nullopt;
  }
  return game;
}

// The index read through a TextReader; nothing when it fails.
std::optional<std::vector<kubo::SaveIndexEntry>> ReadIndex(std::string_view bytes) {
  kubo::TextReader reader{std::string(bytes), std::string(kubo::kSaveIndexFileName)};
  try {
    return kubo::ReadSaveIndex(reader);
  } catch (const kubo::GameError&) {
    return std::nullopt;
  }
}

void CheckLoadedGame(const kubo::GameState& game) {
  bool open_box = false;
  for (const kubo::SaveField& field : kubo::kSaveLayout) {
    const std::optional<int16_t> value = kubo::FieldValue(game, field);
    if (!value) {
      if (field.form != kubo::SaveItemForm::kBoxCell) Fail("a loaded counter has no value");
      open_box = true;
    } else if (*value < field.lowest || *value > field.highest) {
      Fail("a loaded field holds a value outside its range",
           kubo::FieldName(field) + ": " + std::to_string(*value));
    }
  }
  if (!open_box) Fail("a loaded game has no open box");
}

// Puts the two files and some that are no save files into a game directory in memory.
void PutFiles(kubo::fuzzing::FuzzContext& f, std::string_view index, std::string_view save) {
  f.Put(kubo::kSaveIndexFileName, index);
  f.Put(kSaveFile, save);
  // Files the index may name that are no save files: they must stay as they are.
  f.Put(kubo::kHighScoreFileName, "scores");
  f.file_system.files["/x"] = "outside";
}

// The loaded game saves beside the index as it stands; the new file and the new
// index read back through a TextReader as that game and an entry naming it.
void CheckSaveReadsBack(const kubo::GameState& game, std::string_view index, std::string_view save,
                        const std::string& player) {
  kubo::fuzzing::FuzzContext f;
  PutFiles(f, index, save);
  // Every number once, so the save finds a free name whatever the index names.
  for (int n = 220; n <= 998; ++n) f.random.QueueValue((n + 0.5) / 999);
  std::string file;
  try {
    file = kubo::SaveGame(f.files, player, game, f.random, f.dates.Today());
  } catch (const kubo::GameError& error) {
    Fail("a loaded game does not save", error.what());
  }
  const std::string* written = f.Get(file);
  if (written == nullptr) Fail("the save file is missing", file);
  const std::optional<kubo::GameState> again = ReadSave(*written, file);
  if (!again) Fail("a saved game does not read back", *written);
  if (SavedFields(*again) != SavedFields(game))
    Fail("saved game differs", SavedFields(*again) + " vs " + SavedFields(game));
  const std::optional<std::vector<kubo::SaveIndexEntry>> entries =
      ReadIndex(*f.Get(kubo::kSaveIndexFileName));
  if (!entries) Fail("a rewritten index does not read back", *f.Get(kubo::kSaveIndexFileName));
  bool named = false;
  for (const kubo::SaveIndexEntry& entry : *entries) {
    named = named || (entry.file == file && kubo::SamePlayerName(entry.name, player));
  }
  if (!named) Fail("the rewritten index does not name the save", file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\xff');
  const std::string_view index = input.substr(0, split);
  const std::string own = ProgramSaveFile();
  const std::string save =
      split == std::string_view::npos ? own : GivenSaveFile(input.substr(split + 1), own);
  const std::string player = kubo::PlayerNameOf("AL");

  const std::optional<std::vector<kubo::SaveIndexEntry>> entries = ReadIndex(index);
  const std::optional<kubo::GameState> loaded = ReadSave(save, kSaveFile);
  if (loaded) {
    CheckLoadedGame(*loaded);
    // The save reads the index as it stands: one that reads is one it saves beside.
    if (entries) CheckSaveReadsBack(*loaded, index, save, player);
  }

  // Resuming, as sign-in does it, on the two files in a game directory in memory.
  kubo::fuzzing::FuzzContext f;
  PutFiles(f, index, save);
  kubo::GameState game;
  kubo::ResetSheet(game);
  bool taken = false;
  std::optional<std::string> found;
  try {
    found = kubo::FindSavedGame(f.files, player);
    if (found) taken = kubo::TakeSavedGame(f.files, player, *found, game);
  } catch (const kubo::GameError&) {
    f.files.Abandon();
  }
  if (f.Get(kubo::kHighScoreFileName) == nullptr || *f.Get(kubo::kHighScoreFileName) != "scores" ||
      f.file_system.files["/x"] != "outside") {
    Fail("a file that is no save file was changed");
  }
  if (taken) {
    if (*found != kSaveFile) Fail("a file the input does not hold was taken", *found);
    if (!loaded || SavedFields(game) != SavedFields(*loaded)) Fail("resuming loads another game");
    if (f.Get(kSaveFile) != nullptr) Fail("a taken save file stays");
  }
  return 0;
}
