// Deferring the end signals.
#include "files/end_signal_deferral.h"

#include "core/end_signal.h"

namespace kubo {

EndSignalsDeferred::~EndSignalsDeferred() {
  // A moved-from object holds null, so one Defer is counted down only once.
  if (deferral_ != nullptr) --deferral_->depth_;
}

EndSignalsDeferred EndSignalDeferral::Defer() {
  ++depth_;
  return EndSignalsDeferred(this);
}

// With two deferrals nested, ending one leaves the depth at 1, so this still returns 0.
int EndSignalDeferral::SignalToGiveWayTo() const { return depth_ == 0 ? end_signal::Pending() : 0; }

}  // namespace kubo
