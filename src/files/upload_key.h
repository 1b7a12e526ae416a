// The key file: the three constants of the upload records' codes, which the game
// shares with the receiving bulletin-board program and so never builds in.
#ifndef KUBO_FILES_UPLOAD_KEY_H_
#define KUBO_FILES_UPLOAD_KEY_H_

#include <string_view>

#include "files/file_layer.h"
#include "files/game_file_names.h"
#include "files/upload_record.h"

namespace kubo {

// The key in a key file's content: exactly three positive numbers separated by
// commas (CodeMultiplier, NameCodeMultiplier and NameCodeStart), blanks around them,
// and then nothing but one line end (CR LF or LF). The numbers must give finite codes
// for every record the game can write. Anything else fails with 5, naming the file.
UploadKey ParseUploadKey(std::string_view content);

// Reads the key file (missing: 53, naming it) and parses its content.
UploadKey ReadUploadKey(FileLayer& files);

}  // namespace kubo

#endif  // KUBO_FILES_UPLOAD_KEY_H_
