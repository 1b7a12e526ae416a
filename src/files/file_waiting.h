// What the file layer's waits look at: a clock and a sleep for the wait for the game
// directory's lock, and the end signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) that the
// wait and long reading give way to. The game uses the steady clock, a real sleep
// and the process's signal flags; tests put a virtual clock in their place.
#ifndef KUBO_FILES_FILE_WAITING_H_
#define KUBO_FILES_FILE_WAITING_H_

#include <cstdint>

namespace kubo {

class FileWaiting {
 public:
  virtual ~FileWaiting() = default;
  // Milliseconds since some fixed start.
  virtual int64_t NowMs() = 0;
  // Sleeps about `ms` milliseconds (a signal may end it early).
  virtual void SleepMs(int64_t ms) = 0;
  // The end signal that has arrived, or 0.
  virtual int PendingEndSignal() = 0;
};

// The steady clock, nanosleep and the signal flags of the console's handlers.
class SystemFileWaiting : public FileWaiting {
 public:
  int64_t NowMs() override;
  void SleepMs(int64_t ms) override;
  int PendingEndSignal() override;
};

// The one system waiting; it holds no state, so sharing it is safe.
FileWaiting& DefaultFileWaiting();

}  // namespace kubo

#endif  // KUBO_FILES_FILE_WAITING_H_
