// Looking save files up, and the index rewrite that keeps the entries whose files are
// there.
#include "files/save_file_lookups.h"

#include <utility>

#include "files/directory_listing.h"
#include "files/game_file_names.h"
#include "files/save_file.h"
#include "files/text_writer.h"

namespace kubo {

bool SaveFileLookups::Listed(const std::string& file) {
  // What Remember recorded outranks the directory: a resume marks its file as gone while it is
  // still on disk, so its entry drops out of the index.
  if (const auto known = known_.find(file); known != known_.end()) return known->second;
  if (!IsSaveFileName(file)) return false;
  // This answer is not kept in known_, so a later Probe of the name still looks at the file
  // itself.
  if (const DirectoryListing* listing = files_.ListingUnderLock()) return listing->Holds(file);
  return Probe(file);
}

bool SaveFileLookups::Probe(const std::string& file) {
  if (const auto known = known_.find(file); known != known_.end()) return known->second;
  const bool exists = IsSaveFileName(file) && files_.ProbeFile(file);
  // A refusal thrown by ProbeFile skips this, so the next call probes again.
  known_.emplace(file, exists);
  return exists;
}

void RewriteSaveIndex(FileLayer& files, std::vector<SaveIndexEntry> entries,
                      SaveFileLookups& lookups) {
  // Taken and unwritable entries fall out before any lookup is spent on them.
  std::erase_if(entries, [&](const SaveIndexEntry& entry) {
    return entry.name.empty() || !Rewritable(entry) || !lookups.Listed(entry.file);
  });
  TextWriter writer;
  WriteSaveIndex(writer, entries);
  files.ReplaceFile(kSaveIndexFileName, writer.text());
}

}  // namespace kubo
