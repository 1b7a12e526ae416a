// A change of the game directory's shared files, as every game makes one: take the
// directory's lock, finish what earlier games left half done (a finished game's score,
// files/score_intent.h; a save or a resume, files/save_intent.h), then run the change's
// own read-modify-write. Every operation that changes a shared file runs through
// ChangeSharedFiles.
//
// The lock cannot be lost while it is held: right before each commit (a rename or a
// delete of a shared file) the file layer looks whether the lock is still on the file
// at the lock file's name. When it is not (the lock file was removed or replaced, so
// another game may hold a lock of its own), nothing of that commit is made: the lock is
// taken again, what is pending finished again, and the change starts over from its
// read. A change whose intent was in place already is made then by whoever finishes
// the intent, this game included, and counts as done. What is left is the moment
// between the last look and the rename itself, a few microseconds.
#ifndef KUBO_FILES_SHARED_CHANGE_H_
#define KUBO_FILES_SHARED_CHANGE_H_

#include <cstdint>
#include <optional>
#include <string>

#include "files/directory_lock.h"
#include "files/end_signal_deferral.h"
#include "files/file_layer.h"
#include "files/upload_key.h"

namespace kubo {

// What a game checks a pending score intent against before it applies it: the upload
// file the run's configuration names and the key of its records, as start-up read
// them. The file layer carries it for the run (FileLayer::CarryIntentChecks); a layer
// that carries none, or one whose run has not read its configuration yet (an empty
// name), leaves a pending score intent as it stands.
struct IntentChecks {
  const std::string& upload_file_name;
  const UploadKey& upload_key;
};

// Under the directory's lock: finishes the intents earlier games left, the score's
// and then the save's (FinishPendingScore, FinishPendingSave).
void FinishPendingChanges(FileLayer& files);

// The takings of the lock for one change: each takes the lock and finishes what is
// pending; after the first, the end signals stay deferred, since the change has begun,
// and the wait of every taking counts from the first one's start, so that a change
// waits its limit once however often its lock is lost.
class SharedChangeTakings {
 public:
  explicit SharedChangeTakings(FileLayer& files)
      : files_(files), start_over_(files), start_ms_(files.clock().NowMs()) {}

  [[nodiscard]] DirectoryLock Take();
  // The lock of the last taking was lost: what it had open is closed.
  void Lost();

 private:
  FileLayer& files_;
  FileLayer::ChangesStartOver start_over_;
  int64_t start_ms_;
  std::optional<EndSignalsDeferred> deferred_;
};

// Runs `change`, the read-modify-write of a change, under the lock after what is
// pending is finished, and returns what it returns; again from the start after a lost
// lock (see above), so that `change` must keep what it committed across its runs.
// Inside another change (the lock held) it is part of that one and just runs.
template <typename Change>
auto ChangeSharedFiles(FileLayer& files, Change&& change) -> decltype(change()) {
  if (files.HoldsLock()) return change();
  SharedChangeTakings takings(files);
  for (;;) {
    try {
      const DirectoryLock lock = takings.Take();
      return change();
    } catch (const LockLost&) {
      takings.Lost();
    }
  }
}

}  // namespace kubo

#endif  // KUBO_FILES_SHARED_CHANGE_H_
