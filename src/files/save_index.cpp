// Reading and writing the save index.
#include "files/save_index.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "files/game_file_names.h"

namespace kubo {
namespace {

// The set also holds 0x1A, the DOS end-of-file character. An empty item passes.
bool RewritableItem(std::string_view item) {
  return item.find_first_of(",\"\r\n\x1a") == std::string_view::npos;
}

}  // namespace

std::vector<SaveIndexEntry> ReadSaveIndex(TextReader& reader) {
  std::vector<SaveIndexEntry> entries;
  // The end is tested only between entries, so a text that stops after a name or file fails in the
  // next read instead of yielding a partial entry.
  while (!reader.EndOfFile()) {
    SaveIndexEntry entry;
    entry.name = reader.ReadTextItem();
    entry.file = reader.ReadTextItem();
    entry.date = reader.ReadTextItem();
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<SaveIndexEntry> ReadSaveIndex(FileLayer& files) {
  std::vector<SaveIndexEntry> entries;
  if (!files.ProbeFile(kSaveIndexFileName)) return entries;
  entries = ReadSaveIndex(files.OpenForInput(kSaveIndexFileName));
  files.CloseAll();
  return entries;
}

bool Rewritable(const SaveIndexEntry& entry) {
  return RewritableItem(entry.name) && RewritableItem(entry.date);
}

// Entries go out in the order given, with no test of Rewritable or of an emptied name, so the
// caller must drop such entries first.
void WriteSaveIndex(TextWriter& writer, const std::vector<SaveIndexEntry>& entries) {
  for (const SaveIndexEntry& entry : entries) {
    writer.WriteTextItem(entry.name);
    writer.WriteTextItem(",");
    writer.WriteTextItem(entry.file);
    writer.WriteTextItem(",");
    writer.WriteTextItem(entry.date);
    writer.EndLine();
  }
}

std::string SaveIndexDate(const Date& today) {
  char text[16];
  // Zero padding keeps the text at six characters: 5 March 2007 gives "070305". The century is
  // lost.
  std::snprintf(text, sizeof text, "%02d%02d%02d", today.year % 100, today.month, today.day);
  return text;
}

}  // namespace kubo
