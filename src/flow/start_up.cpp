// Start-up and the configuration file.
#include "flow/start_up.h"

#include <algorithm>
#include <array>

#include "core/number_text.h"
#include "files/configuration.h"
#include "files/upload_file.h"
#include "files/upload_key.h"

namespace kubo {
namespace {

// For an empty or all-blank text the search gives npos, which min cuts to the size: "   " becomes
// "", and "  A.CFG" becomes "A.CFG".
std::string LeadingBlanksRemoved(std::string text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

void ShowUsage(Console& console) {
  for (std::string_view line : kUsageLines) console.WriteLine(line);
}

// Reads the configuration file at `path` into the roster; false after the
// invalid-entry line.
bool ReadConfiguration(Console& console, FileLayer& files, const std::string& path,
                       Contest& contest) {
  TextReader& input = files.OpenForInput(path);
  // Emptied before the parse, so that a failure thrown by it leaves no roster or file name of an
  // earlier state.
  contest.roster.clear();
  contest.roster_count = 0;
  contest.upload_file_name.clear();
  // Two arguments select the configuration reader's overload, not this function.
  Configuration config = ReadConfiguration(input, path);
  contest.roster = std::move(config.roster);
  // Counted on the moved-to roster; config.roster no longer holds the names.
  contest.roster_count = static_cast<int16_t>(contest.roster.size());
  contest.upload_file_name = std::move(config.upload_file_name);
  if (config.invalid_line) {
    console.WriteLine("");
    console.WriteLine("");
    console.WriteLine(*config.invalid_line + std::string(kInvalidEntryText));
    files.CloseAll();
    return false;
  }
  files.CloseAll();
  return true;
}

}  // namespace

std::string ConfigPathOf(const std::vector<std::string>& arguments) {
  // No argument, or two and more, give the empty path, as a blank one does.
  return arguments.size() == 1 ? LeadingBlanksRemoved(arguments[0]) : "";
}

Step StartUp(Console& console, RandomSource& random, FileLayer& files,
             const std::vector<std::string>& arguments, std::string& config_path,
             Contest& contest) {
  random.SeedFromTimeOfDay();
  console.ClearScreen();
  // Linux names are case-sensitive, so the path keeps its case.
  const std::string path = ConfigPathOf(arguments);
  if (path.empty()) {
    ShowUsage(console);
    // Step::kEnd stops the loop without passing the exit screen, so the text is flushed here.
    console.Flush();
    return Step::kEnd;
  }
  config_path = path;
  if (!ReadConfiguration(console, files, config_path, contest)) {
    console.Flush();
    return Step::kEnd;
  }
  // Reached only with a valid configuration, since the count needs the upload file name stored by
  // it.
  contest.upload_key = ReadUploadKey(files, kUploadKeyFileName);
  contest.upload_record_count = CountUploadRecords(files, contest.upload_file_name);
  return Step::kNewSheet;
}

}  // namespace kubo
