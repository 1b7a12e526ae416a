// The table of errno values and the game's error values.
#include "files/system_error_value.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace kubo {
namespace {

// Turns failed system calls and refused files into GameErrors that name the file. An errno goes
// through one fixed table to a game error value, and SystemFailure joins that value to the
// system's own message. The other failures need no errno: two report a name with the wrong kind of
// file behind it, and one rebuilds an error already raised so that it names a file.
struct ErrnoEntry {
  int errno_value;
  int16_t value;
};

// Several errnos share a value, so the value alone cannot tell them apart: EFBIG counts as a full
// disk just as ENOSPC does.
constexpr ErrnoEntry kErrnoTable[] = {
    {ENOENT, error_value::kFileNotFound},
    {EACCES, error_value::kPermissionDenied},
    {EPERM, error_value::kPermissionDenied},
    {EROFS, error_value::kPermissionDenied},
    {ETXTBSY, error_value::kPermissionDenied},
    {ENOSPC, error_value::kDiskFull},
    {EDQUOT, error_value::kDiskFull},
    {EFBIG, error_value::kDiskFull},
    {EMFILE, error_value::kTooManyFiles},
    {ENFILE, error_value::kTooManyFiles},
    {ENOTDIR, error_value::kPathNotFound},
    {EISDIR, error_value::kPathFileAccessError},
    {ELOOP, error_value::kPathFileAccessError},
    {EBUSY, error_value::kPathFileAccessError},
    {EXDEV, error_value::kPathFileAccessError},
    {EEXIST, error_value::kPathFileAccessError},
    {ENOTEMPTY, error_value::kPathFileAccessError},
    {ENAMETOOLONG, error_value::kBadFileName},
    {EILSEQ, error_value::kBadFileName},
    {EINVAL, error_value::kBadFileNameOrNumber},
    {EBADF, error_value::kBadFileNameOrNumber},
    {EIO, error_value::kDeviceIoError},
    {ENXIO, error_value::kDiskNotReady},
    {ENODEV, error_value::kDiskNotReady},
    {ENOMEDIUM, error_value::kDiskNotReady},
    {EUCLEAN, error_value::kDiskMediaError},
    {ENOMEM, error_value::kOutOfMemory},
};

}  // namespace

// Expects a positive errno: a negated one, as the file system calls return it, matches no entry
// and ends as the device error.
int16_t ErrorValueOfErrno(int errno_value) {
  for (const ErrnoEntry& entry : kErrnoTable) {
    if (entry.errno_value == errno_value) return entry.value;
  }
  return error_value::kDeviceIoError;
}

GameError SystemFailure(int errno_value, std::string_view file_name) {
  return GameError(ErrorValueOfErrno(errno_value), file_name,
                   std::generic_category().message(errno_value));
}

GameError NotRegularFile(std::string_view file_name) {
  return GameError(error_value::kPathFileAccessError, file_name, "not a regular file");
}

GameError FailureOfFile(const GameError& error, std::string_view file_name,
                        std::string_view cause) {
  GameError named(error.value(), file_name, cause);
  // The rebuilt error does not take the location from its arguments, so it is copied here when
  // there is one.
  if (error.location()) named.RecordLocation(*error.location());
  return named;
}

GameError LinkNotFollowed(std::string_view file_name) {
  return GameError(error_value::kPathFileAccessError, file_name, "a link, not a regular file");
}

}  // namespace kubo
