// Copying one of the shipped files (configuration, instructions, key) into a game
// directory without ever replacing what is there.
#ifndef KUBO_FILES_SHIPPED_FILE_COPY_H_
#define KUBO_FILES_SHIPPED_FILE_COPY_H_

#include <string>
#include <string_view>

namespace kubo {

enum class CopyOutcome {
  kCreated,  // the file is new, with the shipped content
  kKept,     // a file (or a link) of that name was there and is left as it was
};

// Copies the regular file `source_path` to `directory`/`name`, failing with a GameError
// that names the file; the copy is written to a private fresh temporary file in
// `directory` and linked in under its name, so that the file appears complete, is
// created exclusively, and neither replaces nor follows an existing file or link.
CopyOutcome CopyShippedFile(const std::string& source_path, const std::string& directory,
                            std::string_view name);

}  // namespace kubo

#endif  // KUBO_FILES_SHIPPED_FILE_COPY_H_
