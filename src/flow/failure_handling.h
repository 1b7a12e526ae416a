// How a failure ends the run: with the short fatal-error report from the launch on,
// with the error screen once the first existence probe of the run (the high-score
// file's at sign-in) has put it in force. The probe itself turns only a missing file
// into an answer and sends every other failure to the error screen.
#ifndef KUBO_FLOW_FAILURE_HANDLING_H_
#define KUBO_FLOW_FAILURE_HANDLING_H_

namespace kubo {

enum class FailureHandling { kNone, kErrorScreen };

}  // namespace kubo

#endif  // KUBO_FLOW_FAILURE_HANDLING_H_
