// Start-up and the configuration file.
#include "flow/start_up.h"

#include <algorithm>
#include <array>

#include "console/number_text.h"
#include "console/sections.h"
#include "files/name_padding.h"
#include "files/upload_file.h"
#include "files/upload_key.h"

namespace kubo {
namespace {

std::string LeadingBlanksRemoved(std::string text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

void ShowUsage(Console& console) {
  for (std::string_view line : kUsageLines) console.WriteLine(line);
}

// Reads the configuration file into the roster; false after the invalid-entry line.
bool ReadConfiguration(ProgramContext& ctx) {
  FileLayer& files = ctx.files;
  files.OpenForInput(ctx.run.config_path);
  ctx.run.roster.clear();
  ctx.run.roster_count = 0;
  ctx.run.upload_file_name.clear();
  bool first = true;
  while (!files.EndOfFile()) {
    const std::string line = files.ReadLine();
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) {
      ctx.console.WriteLine("");
      ctx.console.WriteLine("");
      ctx.console.WriteLine(line + std::string(kInvalidEntryText));
      files.CloseAll();
      return false;
    }
    const double number = NumberFromText(std::string_view(line).substr(slash + 1));
    if (first) {
      ctx.run.upload_file_name = NameUploadFile(number);
      first = false;
    }
    // An eleventh line and later ones are checked for their "/" but not kept: the
    // roster has room for ten names.
    if (ctx.run.roster_count == kRosterSize) continue;
    ctx.run.roster.push_back(PadName(line.substr(0, slash), ' ', ctx.run.config_path));
    ++ctx.run.roster_count;
  }
  files.CloseAll();
  return true;
}

}  // namespace

std::string ConfigPathOf(const std::vector<std::string>& arguments) {
  return arguments.size() == 1 ? LeadingBlanksRemoved(arguments[0]) : "";
}

Step StartUp(ProgramContext& ctx, const std::vector<std::string>& arguments) {
  return InSection(section::kStartUp, [&] {
    ctx.random.SeedFromTimeOfDay();
    ctx.console.ClearScreen();
    // Linux names are case-sensitive, so the path keeps its case.
    const std::string path = ConfigPathOf(arguments);
    if (path.empty()) {
      ShowUsage(ctx.console);
      ctx.console.Flush();
      return Step::kEnd;
    }
    ctx.run.config_path = path;
    if (!ReadConfiguration(ctx)) {
      ctx.console.Flush();
      return Step::kEnd;
    }
    ctx.run.upload_key = ReadUploadKey(ctx.files);
    ctx.run.upload_record_count = CountUploadRecords(ctx.files, ctx.run.upload_file_name);
    return Step::kNewSheet;
  });
}

}  // namespace kubo
