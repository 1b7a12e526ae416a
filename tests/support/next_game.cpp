// The next game's taking of the lock.
#include "support/next_game.h"

#include "files/file_layer.h"
#include "files/shared_change.h"

namespace kubo::testing {

void NextGameTakesTheLock(const std::string& directory, const std::string& upload_file,
                          const UploadKey& key) {
  FileLayer files(directory);
  const IntentChecks checks{upload_file, key};
  files.CarryIntentChecks(&checks);
  ChangeSharedFiles(files, [] {});
}

}  // namespace kubo::testing
