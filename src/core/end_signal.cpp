// The one flag of the end signal, set from a signal handler.
#include "core/end_signal.h"

#include <csignal>

namespace kubo::end_signal {
namespace {

volatile std::sig_atomic_t pending = 0;

}  // namespace

void Note(int signal_number) {
  if (pending == 0) pending = signal_number;
}

int Pending() { return pending; }

void Clear() { pending = 0; }

}  // namespace kubo::end_signal
