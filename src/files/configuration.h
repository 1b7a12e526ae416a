// The configuration file: one line per player of the roster, a name and a number
// parted by "/"; the first line's number names the upload file.
#ifndef KUBO_FILES_CONFIGURATION_H_
#define KUBO_FILES_CONFIGURATION_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_reader.h"

namespace kubo {

// The roster holds this many names; later lines are checked but not kept.
inline constexpr int kRosterSize = 10;

struct Configuration {
  std::vector<std::string> roster;  // the names, each filled with blanks to 30
  std::string upload_file_name;     // empty until a line is read
  // The first line without a "/": reading stopped there, the file is refused.
  std::optional<std::string> invalid_line;
};

// Reads the configuration file `file` from its text, line by line to its end or to
// the first line without a "/"; a name longer than 30 characters fails with 5, a file
// without any line with 52, naming the file.
Configuration ReadConfiguration(TextReader& reader, std::string_view file);

}  // namespace kubo

#endif  // KUBO_FILES_CONFIGURATION_H_
