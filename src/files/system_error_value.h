// How the operating system's failures become the game's error values: one table.
#ifndef KUBO_FILES_SYSTEM_ERROR_VALUE_H_
#define KUBO_FILES_SYSTEM_ERROR_VALUE_H_

#include <cstdint>
#include <string_view>

#include "core/game_error.h"

namespace kubo {

// The error value of an errno; one the table does not know is a device error (57).
ErrorValue ErrorValueOfErrno(int errno_value);

// The failure of a system call on a file: the errno's error value, with the file's
// name and the system's own words as its detail.
GameError SystemFailure(int errno_value, std::string_view file_name);

// The failure of a name under which something other than a regular file stands (a
// FIFO, a device, a directory): 75, naming the file.
GameError NotRegularFile(std::string_view file_name);

// `error` (a conversion's overflow, a value out of its range) as the failure of the
// file whose content caused it: the same error value and section, naming the file
// and `cause`.
GameError FailureOfFile(const GameError& error, std::string_view file_name, std::string_view cause);

// The failure of a name under which a symbolic link stands where the game refuses one,
// never following it: 75, naming the file.
GameError LinkNotFollowed(std::string_view file_name);

}  // namespace kubo

#endif  // KUBO_FILES_SYSTEM_ERROR_VALUE_H_
