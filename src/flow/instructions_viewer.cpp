// The instructions viewer.
#include "flow/instructions_viewer.h"

#include <string>

namespace kubo {
namespace {

constexpr int kViewerSection = 999;

}  // namespace

Step ShowInstructions(ProgramContext& ctx) {
  return InSection(kViewerSection, [&] {
    Console& console = ctx.console;
    FileLayer& files = ctx.files;
    // Everything is written in the colours the command prompt left set.
    console.ClearScreen();
    int16_t page_line_count = 0;  // PageLineCount
    files.OpenForInput(kInstructionsFile);
    for (;;) {
      if (files.EndOfFile()) {
        console.PagePrompt();
        files.CloseAll();
        return Step::kFullRedraw;
      }
      const std::string line = files.ReadLine();
      ++page_line_count;
      // The line whose reading brought up the prompt opens the next page.
      if (page_line_count >= 22) {
        const bool end = console.PagePrompt();
        page_line_count = 0;
        if (end) {
          files.CloseAll();
          return Step::kFullRedraw;
        }
        console.ClearScreen();
      }
      console.WriteLine(line);
    }
  });
}

}  // namespace kubo
