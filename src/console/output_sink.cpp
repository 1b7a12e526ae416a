// Writing to the terminal.
#include "console/output_sink.h"

#include <cerrno>
#include <cstring>

#include "console/game_error.h"
#include "console/process_terminal_state.h"

namespace kubo {

// Only kFailed becomes an exception; any other result of WriteAll returns normally.
void TerminalSink::Write(std::string_view bytes) {
  if (process_terminal::WriteAll(process_terminal::OutputDescriptor(), bytes) ==
      process_terminal::WriteResult::kFailed) {
    // The message reads errno, so nothing that may change it can come between WriteAll and here.
    throw GameError(error_value::kDeviceIoError,
                    std::string("writing to the terminal: ") + std::strerror(errno));
  }
}

}  // namespace kubo
