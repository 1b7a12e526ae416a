// Reading the key file.
#include "files/upload_key.h"

#include <string>

#include "console/game_error.h"

namespace kubo {
namespace {

GameError Malformed(const std::string& why) {
  return GameError(error_value::kIllegalFunctionCall,
                   std::string(kUploadKeyFileName) + ": " + why +
                       " (it needs one line of three positive numbers separated by commas)");
}

}  // namespace

UploadKey ReadUploadKey(FileLayer& files) {
  try {
    files.OpenForInput(kUploadKeyFileName);
  } catch (GameError& error) {
    if (error.detail().find(kUploadKeyFileName) != std::string::npos) throw;
    throw GameError(error.value(), std::string(kUploadKeyFileName) + ": " + error.detail());
  }
  double values[3];
  for (double& value : values) {
    if (files.EndOfFile()) {
      files.CloseAll();
      throw Malformed("fewer than three numbers");
    }
    value = files.ReadNumberItem();
    if (!(value > 0)) {
      files.CloseAll();
      throw Malformed("a number that is not positive");
    }
  }
  files.CloseAll();
  return UploadKey{values[0], values[1], values[2]};
}

}  // namespace kubo
