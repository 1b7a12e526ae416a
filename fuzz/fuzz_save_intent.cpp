// Fuzz target: any bytes as the intent file of a save or a resume ("KUBOLAN.SVP"),
// parsed and finished as the next taking of the lock finishes it, on a game directory
// in memory that holds an index, a saved game and files that are no saved games. The
// input is the intent's bytes as they are, or, with a byte 254, its head up to that
// byte and after it the saved game it holds, given as the lines it changes of the
// program's own save file (fuzz/own_save_file.h), so that a seed names only those.
//
// An intent the parse takes names a save file of the game's form (and for a save an
// entry naming it, dated with six digits, and a saved game that loads), is written back
// as the same intent, and finishing it makes exactly its changes: a save's file holds
// its bytes and the index names it, a resume's file is gone once the index no longer
// names it, and the intent is closed. One the parse refuses fails with 62, 5 or 6,
// naming the intent file or its save file, and is moved aside unchanged with nothing
// of it applied. The intent the game writes for a save built from the input's bytes
// reads back as it was written and finishes into the same saved game.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_source.h"
#include "core/game_error.h"
#include "files/directory_lock.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/intent_file.h"
#include "files/save_file.h"
#include "files/save_index.h"
#include "files/save_intent.h"
#include "files/save_layout.h"
#include "files/text_reader.h"
#include "files/text_writer.h"
#include "flow/name_entry.h"
#include "fuzz_context.h"
#include "own_save_file.h"
#include "rules/game_state.h"
#include "rules/sheet.h"

namespace {

using kubo::fuzzing::Fail;
using kubo::fuzzing::FuzzContext;
using kubo::fuzzing::SavedFields;
using Files = std::map<std::string, std::string>;

// The saved game the directory holds before the intent is finished.
constexpr std::string_view kOtherSave = "BOB@@300.SAV";

bool Same(const kubo::SaveIntent& a, const kubo::SaveIntent& b) {
  return a.kind == b.kind && a.file == b.file && a.entry.name == b.entry.name &&
         a.entry.file == b.entry.file && a.entry.date == b.entry.date && a.content == b.content;
}

// The intent the bytes hold; nothing, with the refusal, when the parse refuses them.
std::optional<kubo::SaveIntent> Parsed(std::string_view bytes,
                                       std::optional<kubo::GameError>* refusal = nullptr) {
  try {
    return kubo::ParseSaveIntent(bytes);
  } catch (const kubo::GameError& error) {
    if (refusal != nullptr) refusal->emplace(error);
    return std::nullopt;
  }
}

// The intent file's bytes the input gives (see the top of the file).
std::string GivenIntent(std::string_view input) {
  const std::size_t head_end = input.find('\xfe');
  if (head_end == std::string_view::npos) return std::string(input);
  return std::string(input.substr(0, head_end)) +
         kubo::fuzzing::GivenSaveFile(input.substr(head_end + 1), kubo::fuzzing::ProgramSaveFile());
}

// The save file's bytes read as the resume reads them; nothing when that fails.
std::optional<kubo::GameState> ReadSave(const std::string& bytes, const std::string& file) {
  kubo::GameState game;
  kubo::ResetSheet(game);
  kubo::TextReader reader{bytes, file};
  try {
    kubo::ReadSaveFileContent(reader, file, game);
  } catch (const kubo::GameError&) {
    return std::nullopt;
  }
  return game;
}

// The index's text of `entries`, as the game writes it.
std::string IndexText(const std::vector<kubo::SaveIndexEntry>& entries) {
  kubo::TextWriter writer;
  kubo::WriteSaveIndex(writer, entries);
  return writer.text();
}

// The game's files by name, without the lock file.
Files GameFiles(const FuzzContext& f) {
  Files files;
  const std::string prefix = std::string(kubo::fuzzing::kGameDirectory) + "/";
  for (const auto& [path, bytes] : f.file_system.files) {
    const std::string name = path.starts_with(prefix) ? path.substr(prefix.size()) : path;
    if (name != kubo::kLockFileName) files[name] = bytes;
  }
  return files;
}

// A game directory with an index (BOB's entry, and one naming `intent_file` when
// `named`), BOB's saved game, an older file at `intent_file`, a file that is no saved
// game, and the intent file's `bytes`; finishes the intent as the next taking of the
// lock does and returns the files before and after. A failure is one of the run.
std::pair<Files, Files> Finish(std::string_view bytes, const std::string& intent_file, bool named) {
  FuzzContext f;
  std::vector<kubo::SaveIndexEntry> index = {
      {kubo::PlayerNameOf("BOB"), std::string(kOtherSave), "911220"}};
  if (named) index.push_back({kubo::PlayerNameOf("CAROL"), intent_file, "911221"});
  f.Put(kubo::kSaveIndexFileName, IndexText(index));
  f.Put(kOtherSave, kubo::fuzzing::ProgramSaveFile());
  if (!intent_file.empty() && intent_file != kOtherSave) f.Put(intent_file, "older");
  f.Put(kubo::kHighScoreFileName, "scores");
  f.Put(kubo::kSaveIntentFileName, bytes);
  const Files before = GameFiles(f);
  try {
    const kubo::DirectoryLock lock = f.files.LockDirectory();
    kubo::FinishPendingSave(f.files);
  } catch (const kubo::GameError& error) {
    Fail("finishing an intent fails", error.what());
  }
  return {before, GameFiles(f)};
}

// The files after the intent `intent` is finished on the directory `before` holds, as
// its changes make them.
Files Applied(const kubo::SaveIntent& intent, Files files) {
  files.erase(std::string(kubo::kSaveIntentFileName));
  const std::string index_name(kubo::kSaveIndexFileName);
  kubo::TextReader reader{files[index_name], index_name};
  std::vector<kubo::SaveIndexEntry> index = kubo::ReadSaveIndex(reader);
  const bool named = kubo::IndexNames(index, intent.file);
  if (intent.kind == kubo::SaveIntent::Kind::kTake) {
    if (!named) files.erase(intent.file);
    return files;
  }
  files[intent.file] = intent.content;
  if (!named) {
    index.push_back(intent.entry);
    files[index_name] = IndexText(index);
  }
  return files;
}

void CheckTaken(const kubo::SaveIntent& intent) {
  if (!kubo::IsSaveFileName(intent.file)) Fail("a taken intent names no save file", intent.file);
  if (intent.kind == kubo::SaveIntent::Kind::kSave) {
    if (intent.entry.file != intent.file) Fail("a save's entry names another file");
    const std::string& date = intent.entry.date;
    if (date.size() != 6 || date.find_first_not_of("0123456789") != std::string::npos) {
      Fail("a save's date is not yymmdd", date);
    }
    if (!ReadSave(intent.content, intent.file)) Fail("a save's game does not load");
  }
  const std::string written = kubo::SaveIntentText(intent);
  const std::optional<kubo::SaveIntent> again = Parsed(written);
  if (!again || !Same(*again, intent)) Fail("a taken intent written back reads otherwise", written);
  // Finished beside an index that names its file and one that does not.
  for (const bool named : {false, true}) {
    const auto [before, after] = Finish(written, intent.file, named);
    if (after != Applied(intent, before)) Fail("finishing an intent makes other changes", written);
  }
}

void CheckRefused(const std::string& bytes, const kubo::GameError& refusal) {
  const kubo::ErrorValue value = refusal.value();
  if (value != kubo::ErrorValue::kInputPastEndOfFile &&
      value != kubo::ErrorValue::kIllegalFunctionCall && value != kubo::ErrorValue::kOverflow) {
    Fail("an intent refused with another value", refusal.what());
  }
  const std::string file = refusal.file().value_or("");
  if (file != kubo::kSaveIntentFileName && !kubo::IsSaveFileName(file)) {
    Fail("a refusal names neither the intent nor its save file", refusal.what());
  }
  auto [before, after] = Finish(bytes, "", false);
  const std::string aside = kubo::MovedAsideIntentName(kubo::kSaveIntentFileName, 1);
  if (after[aside] != bytes) Fail("a refused intent is not moved aside unchanged");
  after.erase(aside);
  before.erase(std::string(kubo::kSaveIntentFileName));
  if (after != before) Fail("something of a refused intent was applied");
}

// A game saved: the game, and its save's intent as the game writes it.
struct GameSave {
  kubo::GameState game;
  kubo::SaveIntent intent;
};

// The save of a game whose fields, a player's name, the save file's number and the
// date come from the input's bytes.
GameSave SaveOfInput(std::string_view input) {
  std::size_t next = 0;
  auto byte = [&] {
    const std::size_t i = next++;
    return i < input.size() ? static_cast<unsigned char>(input[i]) : 0;
  };
  kubo::GameState game;
  kubo::ResetSheet(game);
  for (const kubo::SaveField& field : kubo::kSaveLayout) {
    if (field.form == kubo::SaveItemForm::kBoxCell) {
      // About one box in three open; the first stays open, so that one always is.
      const int b = byte();
      const bool open = &field == &kubo::kSaveLayout[0] || b % 3 == 0;
      kubo::SetFieldValue(game, field,
                          open ? std::nullopt : std::optional<int16_t>(b % (field.highest + 1)));
    }
  }
  game.quinzor_state = static_cast<int16_t>(byte() % 5);
  game.extra_quinzors = static_cast<int16_t>(byte() % 8);
  // A name the sign-in accepts: two to thirty printable characters.
  std::string typed;
  for (int length = 2 + byte() % 29; length > 0; --length) {
    typed += static_cast<char>(32 + byte() % 95);
  }
  if (kubo::CheckTypedName(typed)) typed = "AL";
  kubo::SaveIntent intent;
  intent.kind = kubo::SaveIntent::Kind::kSave;
  const std::string player = kubo::PlayerNameOf(typed);
  intent.file = kubo::SaveFileStem(player) + std::to_string(100 + byte() * 3) + ".SAV";
  const kubo::Date today{1980 + byte() % 100, 1 + byte() % 12, 1 + byte() % 31};
  intent.entry = kubo::SaveIndexEntry{player, intent.file, kubo::SaveIndexDate(today)};
  kubo::TextWriter content;
  kubo::WriteSaveFileContent(content, game);
  intent.content = content.text();
  return GameSave{game, intent};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string bytes = GivenIntent(input);
  std::optional<kubo::GameError> refusal;
  if (const std::optional<kubo::SaveIntent> intent = Parsed(bytes, &refusal)) {
    CheckTaken(*intent);
  } else {
    CheckRefused(bytes, *refusal);
  }

  // The game's own intent is taken, and finishes into the game it was written from.
  const GameSave save = SaveOfInput(input);
  const std::optional<kubo::SaveIntent> read = Parsed(kubo::SaveIntentText(save.intent));
  if (!read || !Same(*read, save.intent)) Fail("a game's intent reads back otherwise");
  const std::optional<kubo::GameState> loaded = ReadSave(read->content, read->file);
  if (!loaded || SavedFields(*loaded) != SavedFields(save.game))
    Fail("a game's intent holds another game");
  CheckTaken(*read);
  return 0;
}
