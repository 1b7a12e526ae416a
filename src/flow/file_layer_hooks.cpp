// Hooking the run's lock-wait line and intent checks into its file layer.
#include "flow/file_layer_hooks.h"

namespace kubo {

FileLayerHooks::FileLayerHooks(Console& console, FileLayer& files, const Contest& contest)
    : files_(files),
      lock_wait_line_(console),
      intent_checks_{contest.upload_file_name, contest.upload_key} {
  files_.ObserveLockWait(&lock_wait_line_);
  files_.CarryIntentChecks(&intent_checks_);
}

FileLayerHooks::~FileLayerHooks() {
  files_.ObserveLockWait(nullptr);
  files_.CarryIntentChecks(nullptr);
}

}  // namespace kubo
