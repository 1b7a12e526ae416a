// The table of error values and their messages.
#include "core/game_error.h"

#include <array>
#include <new>
#include <stdexcept>

namespace kubo {
namespace {

struct ErrorEntry {
  int16_t value;
  const char* message;
};

// The count must match the rows: one row too many does not compile, one too few leaves an entry
// with value 0 and a null message.
constexpr std::array<ErrorEntry, 17> kErrorTable = {{
    {error_value::kIllegalFunctionCall, "Illegal function call"},
    {error_value::kOverflow, "Overflow"},
    {error_value::kOutOfMemory, "Out of memory"},
    {error_value::kOutOfStringSpace, "Out of string space"},
    {error_value::kBadFileNameOrNumber, "Bad file name or number"},
    {error_value::kFileNotFound, "File not found"},
    {error_value::kDeviceIoError, "Device I/O error"},
    {error_value::kDiskFull, "Disk full"},
    {error_value::kInputPastEndOfFile, "Input past end of file"},
    {error_value::kBadRecordNumber, "Bad record number"},
    {error_value::kBadFileName, "Bad file name"},
    {error_value::kTooManyFiles, "Too many files"},
    {error_value::kPermissionDenied, "Permission denied"},
    {error_value::kDiskNotReady, "Disk not ready"},
    {error_value::kDiskMediaError, "Disk-media error"},
    {error_value::kPathFileAccessError, "Path/File access error"},
    {error_value::kPathNotFound, "Path not found"},
}};

}  // namespace

// GameError::what() returns this pointer, which stays valid because every message is a string
// literal. The scan compares values, so row order does not matter.
const char* ErrorMessage(int16_t value) {
  for (const ErrorEntry& entry : kErrorTable) {
    if (entry.value == value) return entry.message;
  }
  return "Unprintable error";
}

GameError AsGameError(const std::exception& exception) {
  // The copy keeps a location already recorded, so a later RecordLocation cannot replace the inner
  // section.
  if (const auto* game_error = dynamic_cast<const GameError*>(&exception)) return *game_error;
  if (dynamic_cast<const std::bad_alloc*>(&exception)) {
    // No detail is passed, so the report has only "Out of memory" to show.
    return GameError(error_value::kOutOfMemory);
  }
  if (dynamic_cast<const std::length_error*>(&exception)) {
    return GameError(error_value::kOutOfStringSpace, exception.what());
  }
  // A std::out_of_range, for example, ends here as value 5, and its own text survives only as the
  // detail.
  return GameError(error_value::kIllegalFunctionCall, exception.what());
}

}  // namespace kubo
