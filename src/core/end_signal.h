// The signal that asked the program to end (SIGINT, SIGTERM, SIGHUP or SIGQUIT). It is
// process-wide because a signal handler, which receives no context, sets it; every
// wait and every long read of the program looks at it.
#ifndef KUBO_CORE_END_SIGNAL_H_
#define KUBO_CORE_END_SIGNAL_H_

namespace kubo::end_signal {

// Notes `signal_number` unless an earlier end signal is pending; async-signal-safe.
void Note(int signal_number);
// The pending end signal, or 0; it stays pending, so every later wait ends the same
// way.
int Pending();
// Forgets a pending end signal (a new installation of the handlers starts clean).
void Clear();

}  // namespace kubo::end_signal

#endif  // KUBO_CORE_END_SIGNAL_H_
