// The save index ("KUBOLAN.INX"): one line per saved game, in the order the saves were
// made, of five text items: the player's name, ",", the save file's name, "," and the
// date of the save (yymmdd). Its reader and its writer.
#ifndef KUBO_FILES_SAVE_INDEX_H_
#define KUBO_FILES_SAVE_INDEX_H_

#include <string>
#include <vector>

#include "core/date_source.h"
#include "files/file_layer.h"
#include "files/text_reader.h"
#include "files/text_writer.h"

namespace kubo {

// One line of the save index.
struct SaveIndexEntry {
  std::string name;  // empty once the entry is taken
  std::string file;
  std::string date;  // yymmdd
};

// Reads the entries of the save index's text, each a name, a file and a date, until
// the end of the file (a last entry cut short fails with 62).
std::vector<SaveIndexEntry> ReadSaveIndex(TextReader& reader);

// The entries of the game directory's index, probed first: none when it is missing.
std::vector<SaveIndexEntry> ReadSaveIndex(FileLayer& files);

// Whether an entry read back can be written again as it was read: a hand-made quoted
// item may hold a comma, a quote or a line end, which written without its quotes would
// put the whole index out of step.
bool Rewritable(const SaveIndexEntry& entry);

// Writes the entries, each as a line of name, ",", file, ",", date.
void WriteSaveIndex(TextWriter& writer, const std::vector<SaveIndexEntry>& entries);

// The date of an entry made `today`: the last two digits of the year, the month and
// the day, two digits each.
std::string SaveIndexDate(const Date& today);

}  // namespace kubo

#endif  // KUBO_FILES_SAVE_INDEX_H_
