// Taking the lock for a change and finishing what earlier games left.
#include "files/shared_change.h"

#include "files/save_intent.h"
#include "files/score_intent.h"

namespace kubo {

void FinishPendingChanges(FileLayer& files) {
  // Before anything else the lock is taken for: a game that reads the high-score table
  // or counts the upload records must find both changes of a finished game, and one
  // that reads the index the save or the resume made.
  if (const IntentChecks* checks = files.intent_checks()) {
    FinishPendingScore(files, checks->upload_file_name, checks->upload_key);
  } else {
    FinishPendingScore(files, {}, UploadKey{});
  }
  FinishPendingSave(files);
}

DirectoryLock SharedChangeTakings::Take() {
  DirectoryLock lock = files_.LockDirectory(start_ms_);
  if (!deferred_) deferred_.emplace(files_.DeferEndSignals());
  FinishPendingChanges(files_);
  return lock;
}

void SharedChangeTakings::Lost() { files_.Abandon(); }

}  // namespace kubo
