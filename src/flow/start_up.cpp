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

std::string LeadingBlanksRemoved(std::string text) {
  // For an empty or all-blank text the search gives npos, which the cap turns into the full
  // length, so nothing is left; "  a.cfg" loses its first 2 characters.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

void ShowUsage(Console& console) {
  for (std::string_view line : kUsageLines) console.WriteLine(line);
}

// Reads the configuration file into the roster; false after the invalid-entry line.
bool ReadConfiguration(ProgramContext& ctx) {
  FileLayer& files = ctx.files;
  TextReader& input = files.OpenForInput(ctx.run.config_path);
  // Emptied before parsing, so that an exception from the parser leaves no entries of an earlier
  // read.
  ctx.run.roster.clear();
  ctx.run.roster_count = 0;
  ctx.run.upload_file_name.clear();
  Configuration config = ReadConfiguration(input, ctx.run.config_path);
  ctx.run.roster = std::move(config.roster);
  // Counted after the move, from the roster that now holds the entries; an invalid line does not
  // undo what is stored here.
  ctx.run.roster_count = static_cast<int16_t>(ctx.run.roster.size());
  ctx.run.upload_file_name = std::move(config.upload_file_name);
  if (config.invalid_line) {
    ctx.console.WriteLine("");
    ctx.console.WriteLine("");
    ctx.console.WriteLine(*config.invalid_line + std::string(kInvalidEntryText));
    files.CloseAll();
    return false;
  }
  files.CloseAll();
  return true;
}

}  // namespace

std::string ConfigPathOf(const std::vector<std::string>& arguments) {
  // No argument, or two and more, gives the same empty path as a blank one, and StartUp answers
  // with the usage text.
  return arguments.size() == 1 ? LeadingBlanksRemoved(arguments[0]) : "";
}

Step StartUp(ProgramContext& ctx, const std::vector<std::string>& arguments) {
  ctx.random.SeedFromTimeOfDay();
  ctx.console.ClearScreen();
  // Linux names are case-sensitive, so the path keeps its case.
  const std::string path = ConfigPathOf(arguments);
  if (path.empty()) {
    ShowUsage(ctx.console);
    // kEnd leaves the step loop without the Exit step, whose clearing would wipe this text.
    ctx.console.Flush();
    return Step::kEnd;
  }
  ctx.run.config_path = path;
  if (!ReadConfiguration(ctx)) {
    ctx.console.Flush();
    return Step::kEnd;
  }
  ctx.run.upload_key = ReadUploadKey(ctx.files, kUploadKeyFileName);
  // Needs the upload file name that ReadConfiguration has just stored.
  ctx.run.upload_record_count = CountUploadRecords(ctx.files, ctx.run.upload_file_name);
  return Step::kNewSheet;
}

}  // namespace kubo
