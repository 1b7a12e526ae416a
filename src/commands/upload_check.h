// `kubolan --check-upload FILE.UPL [--key KEYFILE]`: the receiving side's check of a
// player's upload file, for the bulletin-board operator.
#ifndef KUBO_COMMANDS_UPLOAD_CHECK_H_
#define KUBO_COMMANDS_UPLOAD_CHECK_H_

#include <optional>
#include <string>
#include <string_view>

#include "commands/command_output.h"
#include "files/file_system.h"

namespace kubo {

// The exit statuses: every record genuine (an empty file too); some record edited or
// damaged; no check made (a file that cannot be read, a refused key).
inline constexpr int kUploadAllGenuine = 0;
inline constexpr int kUploadNotGenuine = 1;
inline constexpr int kUploadNotChecked = 2;

// Reads the key from "KUBOLAN.KEY", or from `key_file`, with the game's key reader,
// then prints one line per 74-byte record of `upload_file` (its number, date, name,
// score and "genuine", "edited" or "damaged") and a summary line, reading every file
// through `file_system` with relative names in `directory`.
CommandOutput CheckUploadFile(const std::string& directory, FileSystem& file_system,
                              std::string_view upload_file,
                              const std::optional<std::string>& key_file, bool utf8);

}  // namespace kubo

#endif  // KUBO_COMMANDS_UPLOAD_CHECK_H_
