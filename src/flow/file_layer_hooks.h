// What a run hooks into its file layer while the run lasts: the line that a long wait
// for the directory's lock shows on the console (flow/lock_wait_line.h), and what a
// pending score intent of the directory is checked against, the run's upload file and
// key once start-up has read them (files/shared_change.h).
#ifndef KUBO_FLOW_FILE_LAYER_HOOKS_H_
#define KUBO_FLOW_FILE_LAYER_HOOKS_H_

#include "files/file_layer.h"
#include "files/shared_change.h"
#include "flow/lock_wait_line.h"
#include "flow/run_values.h"
#include "terminal/console.h"

namespace kubo {

class FileLayerHooks {
 public:
  // Hooks both into `files`; the references must outlive the hooks.
  FileLayerHooks(Console& console, FileLayer& files, const Contest& contest);
  FileLayerHooks(const FileLayerHooks&) = delete;
  FileLayerHooks& operator=(const FileLayerHooks&) = delete;
  // Takes both out of the file layer again.
  ~FileLayerHooks();

 private:
  FileLayer& files_;
  LockWaitLine lock_wait_line_;
  IntentChecks intent_checks_;
};

}  // namespace kubo

#endif  // KUBO_FLOW_FILE_LAYER_HOOKS_H_
