// The key file: the three constants of the upload records' codes, which the game
// shares with the receiving bulletin-board program and so never builds in.
#ifndef KUBO_FILES_UPLOAD_KEY_H_
#define KUBO_FILES_UPLOAD_KEY_H_

#include <string_view>

#include "files/file_layer.h"
#include "files/upload_record.h"

namespace kubo {

inline constexpr std::string_view kUploadKeyFileName = "KUBOLAN.KEY";

// Reads the key file: one line of three positive numbers separated by commas,
// CodeMultiplier, NameCodeMultiplier and NameCodeStart. A missing file fails with 53,
// a malformed one with 5, both naming the file.
UploadKey ReadUploadKey(FileLayer& files);

}  // namespace kubo

#endif  // KUBO_FILES_UPLOAD_KEY_H_
