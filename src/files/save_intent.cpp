// The intent file of a save or a resume: writing it, reading and checking it,
// finishing it.
#include "files/save_intent.h"

#include <algorithm>
#include <utility>

#include "core/game_error.h"
#include "core/sections.h"
#include "files/game_file_names.h"
#include "files/intent_file.h"
#include "files/name_padding.h"
#include "files/save_file.h"
#include "files/text_reader.h"
#include "files/text_writer.h"
#include "rules/game_state.h"

namespace kubo {
namespace {

constexpr std::string_view kSaveKind = "SAVE";
constexpr std::string_view kTakeKind = "TAKE";
constexpr std::size_t kDateDigits = 6;

GameError Damaged(std::string_view cause) {
  return GameError(ErrorValue::kIllegalFunctionCall, kSaveIntentFileName, cause);
}

bool IsDate(std::string_view date) {
  return date.size() == kDateDigits &&
         std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string SaveIntentText(const SaveIntent& intent) {
  TextWriter writer;
  writer.WriteTextItem(intent.kind == SaveIntent::Kind::kSave ? kSaveKind : kTakeKind);
  writer.EndLine();
  writer.WriteTextItem(intent.file);
  writer.EndLine();
  if (intent.kind == SaveIntent::Kind::kTake) return writer.text();
  writer.WriteTextItem(intent.entry.name);
  writer.EndLine();
  writer.WriteTextItem(intent.entry.date);
  writer.EndLine();
  return writer.text() + intent.content;
}

SaveIntent ParseSaveIntent(std::string_view bytes) {
  TextReader reader{std::string(bytes), std::string(kSaveIntentFileName)};
  SaveIntent intent;
  const std::string kind = reader.ReadLine();
  if (kind == kTakeKind) {
    intent.kind = SaveIntent::Kind::kTake;
  } else if (kind != kSaveKind) {
    throw Damaged("its first line is neither " + std::string(kSaveKind) + " nor " +
                  std::string(kTakeKind));
  }
  intent.file = reader.ReadLine();
  if (!IsSaveFileName(intent.file)) throw Damaged("it names no save file of the game's form");
  if (intent.kind == SaveIntent::Kind::kTake) {
    if (!reader.EndOfFile()) throw Damaged("a resume's intent holds more than two lines");
    return intent;
  }
  intent.entry.name = reader.ReadLine();
  intent.entry.file = intent.file;
  intent.entry.date = reader.ReadLine();
  // The entry must be one the index can hold and the sign-in can find.
  PadName(intent.entry.name, ' ', kSaveIntentFileName);
  if (NameKey(intent.entry.name).empty() || !Rewritable(intent.entry)) {
    throw Damaged("its index entry names no player the index can hold");
  }
  if (!IsDate(intent.entry.date)) throw Damaged("its index entry's date is not yymmdd");
  intent.content = std::string(bytes.substr(reader.position()));
  // The saved game as the resume will load it.
  GameState game;
  TextReader content{intent.content, intent.file};
  ReadSaveFileContent(content, intent.file, game);
  return intent;
}

bool IndexNames(const std::vector<SaveIndexEntry>& index, std::string_view file) {
  return std::any_of(index.begin(), index.end(),
                     [&](const SaveIndexEntry& entry) { return entry.file == file; });
}

void ApplySaveIntent(FileLayer& files, const SaveIntent& intent, bool file_may_be_written,
                     std::vector<SaveIndexEntry> index, SaveFileLookups& lookups) {
  // The file is complete before the index names it.
  if (!file_may_be_written || !files.ProbeFile(intent.file) ||
      files.ReadWholeFile(intent.file) != intent.content) {
    files.ReplaceFile(intent.file, intent.content);
  }
  lookups.Remember(intent.file, true);
  if (!IndexNames(index, intent.file)) {
    index.push_back(intent.entry);
    RewriteSaveIndex(files, std::move(index), lookups);
  }
  CloseIntent(files, kSaveIntentFileName);
}

void ApplyTakeIntent(FileLayer& files, const std::string& file, bool index_names_it) {
  if (index_names_it) {
    files.DeleteIfPresent(kSaveIntentFileName);
    return;
  }
  try {
    files.DeleteIfPresent(file);
  } catch (const GameError&) {
    // The game is out of the index, so the file is no saved game any more: the intent
    // stays, and each later taking of the lock tries the delete again.
    return;
  }
  CloseIntent(files, kSaveIntentFileName);
}

void FinishPendingSave(FileLayer& files) {
  // Whichever step takes the lock, finishing a save or a resume records the section of
  // saving and resuming.
  InSection(section::kScreens, [&] {
    FinishIntent(files, kSaveIntentFileName, ParseSaveIntent, [&](const SaveIntent& intent) {
      std::vector<SaveIndexEntry> index = ReadSaveIndex(files);
      const bool named = IndexNames(index, intent.file);
      if (intent.kind == SaveIntent::Kind::kTake) {
        ApplyTakeIntent(files, intent.file, named);
        return;
      }
      SaveFileLookups lookups(files);
      ApplySaveIntent(files, intent, true, std::move(index), lookups);
    });
  });
}

}  // namespace kubo
