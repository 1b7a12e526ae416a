// The instructions viewer.
#include "flow/instructions_viewer.h"

#include <string>
#include <string_view>

#include "files/game_file_names.h"
#include "terminal/console.h"
#include "terminal/screen.h"

namespace kubo {
namespace {

constexpr int kTabWidth = 8;  // tab stops at columns 1, 9, 17, ...

// Writes one line of the instructions and breaks it, every byte showing as it is but a
// tab, which fills with blanks up to the next tab stop (from column 73 on, to the end
// of the row, so that the text goes on at column 1 of the next row as a long line
// does).
void WriteInstructionLine(Console& console, std::string_view line) {
  for (;;) {
    const std::size_t tab = line.find('\t');
    console.WriteText(line.substr(0, tab));
    if (tab == std::string_view::npos) break;
    int column = console.screen().cursor_column();
    // After a full row the next character goes to column 1 of the next one.
    if (column > kScreenColumns) column = 1;
    console.WriteText(std::string(kTabWidth - (column - 1) % kTabWidth, ' '));
    line.remove_prefix(tab + 1);
  }
  console.WriteLine("");
}

}  // namespace

Step ShowInstructions(Console& console, FileLayer& files) {
  // Everything is written in the colours the command prompt left set.
  console.ClearScreen();
  int16_t page_line_count = 0;
  TextReader& input = files.OpenForInput(kInstructionsFileName);
  for (;;) {
    if (input.EndOfFile()) {
      console.PagePrompt();
      files.CloseAll();
      return Step::kFullRedraw;
    }
    const std::string line = input.ReadLine();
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
    WriteInstructionLine(console, line);
  }
}

}  // namespace kubo
