// Writing to a file descriptor and to the terminal.
#include "console/output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/game_error.h"
#include "console/process_terminal_state.h"

namespace kubo {

void DescriptorSink::Write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd_, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      throw GameError(error_value::kDeviceIoError,
                      std::string("writing to the terminal: ") + std::strerror(errno));
    }
    done += static_cast<std::size_t>(written);
  }
}

void TerminalSink::Write(std::string_view bytes) {
  if (process_terminal::WriteAll(process_terminal::OutputDescriptor(), bytes) ==
      process_terminal::WriteResult::kFailed) {
    throw GameError(error_value::kDeviceIoError,
                    std::string("writing to the terminal: ") + std::strerror(errno));
  }
}

}  // namespace kubo
