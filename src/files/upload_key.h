// The key file: the three constants of the upload records' codes, which the game
// shares with the receiving bulletin-board program and so never builds in. The game
// reads its own (kUploadKeyFileName); --check-upload may read the operator's.
#ifndef KUBO_FILES_UPLOAD_KEY_H_
#define KUBO_FILES_UPLOAD_KEY_H_

#include <string_view>

#include "files/file_layer.h"
#include "files/game_file_names.h"

namespace kubo {

// The constants of the three codes of the upload records, shared with the receiving
// program and read from the key file at start-up.
struct UploadKey {
  double code_multiplier = 0;
  double name_code_multiplier = 0;
  double name_code_start = 0;
};

// The key in the content of the key file `file_name`: exactly three positive numbers
// (code_multiplier, name_code_multiplier and name_code_start) separated by commas,
// blanks around them, then nothing but one line end (CR LF or LF), that give finite
// codes for every record the game can write; anything else fails with 5, naming the
// file.
UploadKey ParseUploadKey(std::string_view content, std::string_view file_name);

// Reads the key file `file_name` (the game's is kUploadKeyFileName; missing: 53,
// naming it) and parses its content.
UploadKey ReadUploadKey(FileLayer& files, std::string_view file_name);

}  // namespace kubo

#endif  // KUBO_FILES_UPLOAD_KEY_H_
