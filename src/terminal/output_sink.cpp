// Writing to the terminal.
#include "terminal/output_sink.h"

#include <cerrno>
#include <cstring>

#include "core/game_error.h"
#include "terminal/process_terminal_state.h"

namespace kubo {

void TerminalSink::Write(std::string_view bytes) {
  // Only kFailed throws; any other result returns normally, even when an end signal made the write
  // drop bytes, so a return does not prove everything was sent.
  if (process_terminal::WriteAll(process_terminal::OutputDescriptor(), bytes) ==
      process_terminal::WriteResult::kFailed) {
    throw GameError(ErrorValue::kDeviceIoError,
                    std::string("writing to the terminal: ") + std::strerror(errno));
  }
}

}  // namespace kubo
