// Reading the configuration file.
#include "files/configuration.h"

#include "core/game_error.h"
#include "core/number_text.h"
#include "files/name_padding.h"
#include "files/upload_file.h"

namespace kubo {

Configuration ReadConfiguration(TextReader& reader, std::string_view file) {
  Configuration config;
  bool first = true;
  while (!reader.EndOfFile()) {
    std::string line = reader.ReadLine();
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) {
      config.invalid_line = std::move(line);
      return config;
    }
    const double number = NumberFromText(std::string_view(line).substr(slash + 1));
    if (first) {
      config.upload_file_name = NameUploadFile(number);
      first = false;
    }
    // An eleventh line and later ones are checked for their "/" but not kept.
    if (config.roster.size() == kRosterSize) continue;
    config.roster.push_back(PadName(line.substr(0, slash), ' ', file));
  }
  // Without a line there is no number to name the upload file after.
  if (first) {
    throw GameError(ErrorValue::kBadFileNameOrNumber, file, "the file holds no player line");
  }
  return config;
}

}  // namespace kubo
