// When the work on the game's files gives way to an end signal (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT): the wait for the directory's lock and pure reading end with
// EndRequested as soon as one is pending, except while the signals are deferred. They
// are deferred under the directory's lock, so that a read-modify-write, once begun, is
// finished, and during the save made after a hang-up, which runs with the signal
// pending.
#ifndef KUBO_FILES_END_SIGNAL_DEFERRAL_H_
#define KUBO_FILES_END_SIGNAL_DEFERRAL_H_

namespace kubo {

class EndSignalDeferral;

// While this lives, the work carries on through an end signal. Nests; must not outlive
// the deferral it came from.
class EndSignalsDeferred {
 public:
  EndSignalsDeferred(EndSignalsDeferred&& other) noexcept : deferral_(other.deferral_) {
    other.deferral_ = nullptr;
  }
  EndSignalsDeferred(const EndSignalsDeferred&) = delete;
  EndSignalsDeferred& operator=(const EndSignalsDeferred&) = delete;
  EndSignalsDeferred& operator=(EndSignalsDeferred&&) = delete;
  ~EndSignalsDeferred();

 private:
  friend class EndSignalDeferral;
  explicit EndSignalsDeferred(EndSignalDeferral* deferral) : deferral_(deferral) {}
  EndSignalDeferral* deferral_;
};

class EndSignalDeferral {
 public:
  // Makes the work carry on through an end signal while the result lives.
  [[nodiscard]] EndSignalsDeferred Defer();
  // The end signal the work gives way to now: the pending one (core/end_signal.h)
  // unless the signals are deferred, else 0.
  int SignalToGiveWayTo() const;

 private:
  friend class EndSignalsDeferred;
  int depth_ = 0;  // nested deferrals
};

}  // namespace kubo

#endif  // KUBO_FILES_END_SIGNAL_DEFERRAL_H_
