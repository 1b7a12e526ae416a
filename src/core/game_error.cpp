// The table of error values and their messages.
#include "core/game_error.h"

#include <array>
#include <new>
#include <ostream>
#include <stdexcept>

namespace kubo {
namespace {

// Turns error values into fixed messages by a linear search of one table, and turns exceptions
// into GameError, whose what() comes back to that search. The messages are string literals, so a
// returned pointer outlives the error it came from.
struct ErrorEntry {
  ErrorValue value;
  const char* message;
};

// The size must equal the number of rows: a larger one would add rows of value 0 with a null
// message.
constexpr std::array<ErrorEntry, 17> kErrorTable = {{
    {ErrorValue::kIllegalFunctionCall, "Illegal function call"},
    {ErrorValue::kOverflow, "Overflow"},
    {ErrorValue::kOutOfMemory, "Out of memory"},
    {ErrorValue::kOutOfStringSpace, "Out of string space"},
    {ErrorValue::kBadFileNameOrNumber, "Bad file name or number"},
    {ErrorValue::kFileNotFound, "File not found"},
    {ErrorValue::kDeviceIoError, "Device I/O error"},
    {ErrorValue::kDiskFull, "Disk full"},
    {ErrorValue::kInputPastEndOfFile, "Input past end of file"},
    {ErrorValue::kBadRecordNumber, "Bad record number"},
    {ErrorValue::kBadFileName, "Bad file name"},
    {ErrorValue::kTooManyFiles, "Too many files"},
    {ErrorValue::kPermissionDenied, "Permission denied"},
    {ErrorValue::kDiskNotReady, "Disk not ready"},
    {ErrorValue::kDiskMediaError, "Disk-media error"},
    {ErrorValue::kPathFileAccessError, "Path/File access error"},
    {ErrorValue::kPathNotFound, "Path not found"},
}};

}  // namespace

const char* ErrorMessage(ErrorValue value) {
  for (const ErrorEntry& entry : kErrorTable) {
    if (entry.value == value) return entry.message;
  }
  // Reached by kFileAlreadyOpen (55), which has no row.
  return "Unprintable error";
}

void PrintTo(ErrorValue value, std::ostream* out) { *out << Number(value); }

GameError AsGameError(const std::exception& exception) {
  // Tested first, so that the copy keeps its value, location, file, detail and outcome instead of
  // falling through to 5.
  if (const auto* game_error = dynamic_cast<const GameError*>(&exception)) return *game_error;
  if (dynamic_cast<const std::bad_alloc*>(&exception)) {
    return GameError(ErrorValue::kOutOfMemory);
  }
  // Thrown by std::string when a text would pass its max_size(); what() is kept as the detail.
  if (dynamic_cast<const std::length_error*>(&exception)) {
    return GameError(ErrorValue::kOutOfStringSpace, exception.what());
  }
  return GameError(ErrorValue::kIllegalFunctionCall, exception.what());
}

}  // namespace kubo
