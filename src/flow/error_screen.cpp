// The error screen, the fatal-error report and the one way a failure ends the run.
#include "flow/error_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "core/sections.h"

namespace kubo {
namespace {

constexpr int kLabelColumn = 23;
constexpr int kTextColumn = 20;
// The rows below the apology: the line that names the failing file and the cause, then
// what the failure kept from the files, then what came of the game in play (that one
// may go on over the rows left), each on the first row still free.
constexpr int kFileLineRow = 21;
constexpr int kLastNoteRow = 23;
constexpr std::size_t kFileLineWidth = 60;
// Follows the file's message on its row where both fit: the operator's check of the
// game directory says what is wrong there and where.
constexpr std::string_view kCheckFilesPointer = "; run kubolan --check-files";

constexpr std::array<std::string_view, 3> kContactLines = {
    "Please note the two numbers above and report them,",
    "with what you were doing, to the maintainers of",
    "KUBOLANDIA, so that the fault can be found and mended.",
};

constexpr std::array<std::string_view, 8> kApologyLines = {
    "Sorry for any inconvenience this may have",   "caused. We try to test everything but on",
    "occasion we do miss something.  We make ",    "every effort to correct the problem as soon",
    "as we receive notification. Please include",  "as much information as possible such as:",
    "what you were entering or what the game was", "doing when the error occured.",
};

int32_t LocationOf(const GameError& error) { return error.location().value_or(0); }

template <std::size_t N>
void WriteBlock(Console& console, int row, const std::array<std::string_view, N>& lines) {
  console.MoveCursor(row);
  for (std::string_view line : lines) {
    console.TabTo(kTextColumn);
    console.WriteLine(line);
  }
}

// The lowest row that shows anything (a character or a background other than
// black), 0 on an empty screen.
int LastDrawnRow(const Screen& screen) {
  for (int row = kScreenRows; row >= 1; --row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      if ((cell.character != ' ' && cell.character != 0) || cell.colours.background != 0) {
        return row;
      }
    }
  }
  return 0;
}

// Puts the cursor at column 1 of a clean row below everything on the screen (the
// cursor may stand above some of it, in the name field of the sign-in screen), the
// bottom row scrolled free when the text reaches it.
void MoveBelowTheText(Console& console) {
  const int row = std::max(LastDrawnRow(console.screen()) + 1, console.screen().cursor_row());
  if (row > kScreenRows) {
    console.MoveCursor(kScreenRows, 1);
    console.WriteLine("");
  } else {
    console.MoveCursor(row, 1);
  }
}

// The rows of at most `width` characters that `text` takes when it is broken at
// blanks (inside a word longer than a row where it has to be), at most `rows` of them.
std::vector<std::string_view> BrokenIntoRows(std::string_view text, std::size_t width, int rows) {
  std::vector<std::string_view> broken;
  while (!text.empty() && static_cast<int>(broken.size()) < rows) {
    std::size_t length = std::min(width, text.size());
    if (length < text.size()) {
      const std::size_t blank = text.rfind(' ', length);
      if (blank != std::string_view::npos && blank > 0) length = blank;
    }
    broken.push_back(text.substr(0, length));
    text.remove_prefix(length);
    while (text.starts_with(' ')) text.remove_prefix(1);
  }
  return broken;
}

// What a wait for the directory's lock that ran out kept from the files: the work the
// game in play was doing then, of which nothing was written.
std::string_view NotWritten(const ProgramContext& ctx, const GameError& error) {
  if (!IsLockWaitFailure(error)) return {};
  switch (ctx.game_progress) {
    case GameProgress::kScoreToRecord:
      return "The final score was NOT recorded.";
    case GameProgress::kSaving:
      return "The game was NOT saved.";
    case GameProgress::kNone:
    case GameProgress::kInPlay:
    case GameProgress::kSaveChosen:
      break;
  }
  return {};
}

}  // namespace

void ErrorScreen(Console& console, const GameError& error, std::string_view not_written) {
  // It runs after the step loop, in a section of its own.
  InSection(section::kErrorScreen, [&] {
    console.ClearScreen();
    console.MoveCursor(3, kLabelColumn);
    console.WriteText("An Error has occured at LINE:");
    console.WriteLine(NumberText(LocationOf(error)) + " ");
    console.MoveCursor(5, kLabelColumn);
    console.WriteText("The Error value is          :");
    console.WriteLine(NumberText(Number(error.value())) + " ");
    WriteBlock(console, 7, kContactLines);
    WriteBlock(console, 12, kApologyLines);
    // A file name's bytes go into the cells as they are, each shown as its glyph,
    // so no byte of it reaches the terminal as a control.
    int row = kFileLineRow;
    if (error.file()) {
      const std::string_view message = error.detail();
      console.MoveCursor(row++, kTextColumn);
      if (message.size() + kCheckFilesPointer.size() <= kFileLineWidth) {
        console.WriteLine(std::string(message) + std::string(kCheckFilesPointer));
      } else {
        console.WriteLine(message.substr(0, kFileLineWidth));
      }
    }
    if (!not_written.empty()) {
      console.MoveCursor(row++, kTextColumn);
      console.WriteLine(not_written.substr(0, kFileLineWidth));
    }
    for (std::string_view line :
         BrokenIntoRows(error.outcome(), kFileLineWidth, kLastNoteRow + 1 - row)) {
      console.MoveCursor(row++, kTextColumn);
      console.WriteLine(line);
    }
  });
}

void FatalErrorReport(Console& console, const GameError& error) {
  MoveBelowTheText(console);
  std::string report = "KUBOLANDIA has stopped: " + std::string(ErrorMessage(error.value())) +
                       " (error" + NumberText(Number(error.value()));
  if (LocationOf(error) != 0) report += " at LINE" + NumberText(LocationOf(error));
  console.WriteLine(report + ")");
  if (!error.detail().empty()) console.WriteLine(error.detail());
}

int ReportFailure(ProgramContext& ctx, const GameError& error) {
  ctx.files.Abandon();
  try {
    if (ctx.failure_handling == FailureHandling::kNone) {
      FatalErrorReport(ctx.console, error);
    } else {
      ErrorScreen(ctx.console, error, NotWritten(ctx, error));
    }
    ctx.console.Flush();
  } catch (const std::exception&) {
    // A failure while reporting one ends the program at once; the first failure is
    // the one the exit status stands for.
  } catch (const EndRequested&) {
    // So does a terminal gone with a hang-up.
  }
  return kFailureExitStatus;
}

}  // namespace kubo
