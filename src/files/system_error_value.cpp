// The table of errno values and the game's error values.
#include "files/system_error_value.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace kubo {
namespace {

// Pairs a positive errno with the error value reported for it. Several errnos may share one value,
// but an errno belongs in the table once, since the lookup stops at its first match.
struct ErrnoEntry {
  int errno_value;
  ErrorValue value;
};

constexpr ErrnoEntry kErrnoTable[] = {
    {ENOENT, ErrorValue::kFileNotFound},
    {EACCES, ErrorValue::kPermissionDenied},
    {EPERM, ErrorValue::kPermissionDenied},
    {EROFS, ErrorValue::kPermissionDenied},
    {ETXTBSY, ErrorValue::kPermissionDenied},
    {ENOSPC, ErrorValue::kDiskFull},
    {EDQUOT, ErrorValue::kDiskFull},
    {EFBIG, ErrorValue::kDiskFull},
    {EMFILE, ErrorValue::kTooManyFiles},
    {ENFILE, ErrorValue::kTooManyFiles},
    {ENOTDIR, ErrorValue::kPathNotFound},
    {EISDIR, ErrorValue::kPathFileAccessError},
    {ELOOP, ErrorValue::kPathFileAccessError},
    {EBUSY, ErrorValue::kPathFileAccessError},
    {EXDEV, ErrorValue::kPathFileAccessError},
    {EEXIST, ErrorValue::kPathFileAccessError},
    {ENOTEMPTY, ErrorValue::kPathFileAccessError},
    {ENAMETOOLONG, ErrorValue::kBadFileName},
    {EILSEQ, ErrorValue::kBadFileName},
    {EINVAL, ErrorValue::kBadFileNameOrNumber},
    {EBADF, ErrorValue::kBadFileNameOrNumber},
    {EIO, ErrorValue::kDeviceIoError},
    {ENXIO, ErrorValue::kDiskNotReady},
    {ENODEV, ErrorValue::kDiskNotReady},
    {ENOMEDIUM, ErrorValue::kDiskNotReady},
    {EUCLEAN, ErrorValue::kDiskMediaError},
    {ENOMEM, ErrorValue::kOutOfMemory},
};

}  // namespace

// Expects the errno as a positive number: callers holding a negative result negate it first, as a
// value such as -ENOSPC matches no entry and would come out as kDeviceIoError.
ErrorValue ErrorValueOfErrno(int errno_value) {
  for (const ErrnoEntry& entry : kErrnoTable) {
    if (entry.errno_value == errno_value) return entry.value;
  }
  return ErrorValue::kDeviceIoError;
}

// The system's message keeps apart errnos that share a value: EACCES and EROFS both give
// kPermissionDenied but differ in their text.
GameError SystemFailure(int errno_value, std::string_view file_name) {
  return GameError(ErrorValueOfErrno(errno_value), file_name,
                   std::generic_category().message(errno_value));
}

GameError NotRegularFile(std::string_view file_name) {
  return GameError(ErrorValue::kPathFileAccessError, file_name, "not a regular file");
}

GameError FailureOfFile(const GameError& error, std::string_view file_name,
                        std::string_view cause) {
  // The value and detail are set at construction, so a new error is built and `cause` is given in
  // place of the old detail.
  GameError named(error.value(), file_name, cause);
  // The location is carried over separately, and only when `error` has one.
  if (error.location()) named.RecordLocation(*error.location());
  return named;
}

// Gives the same value as the table's ELOOP, with a text that names the link.
GameError LinkNotFollowed(std::string_view file_name) {
  return GameError(ErrorValue::kPathFileAccessError, file_name, "a link, not a regular file");
}

}  // namespace kubo
