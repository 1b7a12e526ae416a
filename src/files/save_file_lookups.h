// Whether the save files that index entries name are there, and the index rewritten
// with the entries whose files are: what a save, a resume and a pending save's finish
// share.
#ifndef KUBO_FILES_SAVE_FILE_LOOKUPS_H_
#define KUBO_FILES_SAVE_FILE_LOOKUPS_H_

#include <string>
#include <unordered_map>
#include <vector>

#include "files/file_layer.h"
#include "files/save_index.h"

namespace kubo {

// Under the lock the directory's listing answers for every entry at once; the single
// probes are kept for the save file the game itself opens. Each name is looked at once
// however many entries name it, and a name not of the save file form is never opened.
class SaveFileLookups {
 public:
  explicit SaveFileLookups(FileLayer& files) : files_(files) {}

  // Whether an entry of the name `file` is in the directory, whatever it is (a file,
  // a link, a FIFO): the listing's answer, or a probe where there is no listing.
  bool Listed(const std::string& file);
  // The existence probe of a save file that is about to be opened (ProbeFile, with its
  // refusals: a FIFO or a link there fails with 75).
  bool Probe(const std::string& file);
  // What this run is about to write or delete.
  void Remember(const std::string& file, bool exists) { known_[file] = exists; }

 private:
  FileLayer& files_;
  std::unordered_map<std::string, bool> known_;
};

// Rewrites the index with its entries that are not taken (an empty name), can be
// written back, and whose save file is still there: an entry without its file would
// otherwise hide the player's later saves. An entry whose name the directory holds is
// kept, whatever stands there.
void RewriteSaveIndex(FileLayer& files, std::vector<SaveIndexEntry> entries,
                      SaveFileLookups& lookups);

}  // namespace kubo

#endif  // KUBO_FILES_SAVE_FILE_LOOKUPS_H_
