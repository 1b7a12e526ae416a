// The request to end the program that a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT)
// makes: it leaves every wait and every long read the same way.
#ifndef KUBO_CORE_END_REQUESTED_H_
#define KUBO_CORE_END_REQUESTED_H_

namespace kubo {

// Thrown out of a wait when a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) asks the
// program to end. It is not a failure of the game, so it is no std::exception and
// passes every section on its way to the end of the run.
struct EndRequested {
  // The exit status of a run a signal ended: 128 plus the signal number.
  static constexpr int kSignalStatusBase = 128;
  static EndRequested ForSignal(int signal_number) {
    return EndRequested{kSignalStatusBase + signal_number};
  }
  int signal_number() const { return exit_status - kSignalStatusBase; }

  int exit_status;
};

}  // namespace kubo

#endif  // KUBO_CORE_END_REQUESTED_H_
