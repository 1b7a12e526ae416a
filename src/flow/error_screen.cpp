// The error screen, the fatal-error report and the one way a failure ends the run.
#include "flow/error_screen.h"

#include <array>
#include <string>

#include "console/number_text.h"
#include "console/sections.h"

namespace kubo {
namespace {

constexpr int kLabelColumn = 23;
constexpr int kTextColumn = 20;
// The line that names the failing file and the cause.
constexpr int kFileLineRow = 21;
constexpr std::size_t kFileLineWidth = 60;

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

}  // namespace

void ErrorScreen(Console& console, const GameError& error) {
  InSection(section::kErrorScreen, [&] {
    console.ClearScreen();
    console.MoveCursor(3, kLabelColumn);
    console.WriteText("An Error has occured at LINE:");
    console.WriteLine(NumberText(LocationOf(error)) + " ");
    console.MoveCursor(5, kLabelColumn);
    console.WriteText("The Error value is          :");
    console.WriteLine(NumberText(error.value()) + " ");
    WriteBlock(console, 7, kContactLines);
    WriteBlock(console, 12, kApologyLines);
    // A file name's bytes go into the cells as they are, each shown as its glyph,
    // so no byte of it reaches the terminal as a control.
    if (error.file()) {
      console.MoveCursor(kFileLineRow, kTextColumn);
      console.WriteLine(std::string_view(error.detail()).substr(0, kFileLineWidth));
    }
  });
}

void FatalErrorReport(Console& console, const GameError& error) {
  if (console.screen().cursor_column() != 1) console.WriteLine("");
  std::string report = "KUBOLANDIA has stopped: " + std::string(ErrorMessage(error.value())) +
                       " (error" + NumberText(error.value());
  if (LocationOf(error) != 0) report += " at LINE" + NumberText(LocationOf(error));
  console.WriteLine(report + ")");
  if (!error.detail().empty()) console.WriteLine(error.detail());
}

int ReportFailure(ProgramContext& ctx, const GameError& error) {
  ctx.files.Abandon();
  try {
    if (ctx.files.handling() == FailureHandling::kNone) {
      FatalErrorReport(ctx.console, error);
    } else {
      ErrorScreen(ctx.console, error);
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
