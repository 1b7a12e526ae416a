// The terminal check chart, drawn with the ordinary console operations for the window
// as it is, and again after each change of its size.
#include "commands/check_terminal.h"

#include <algorithm>
#include <vector>

#include "terminal/cp437.h"
#include "terminal/pc_colours.h"
#include "terminal/real_terminal.h"
#include "terminal/terminal_lacks.h"
#include "terminal/terminfo_caps.h"

namespace kubo {
namespace {

constexpr int kChartRow = 5;  // the row of background 0
constexpr int kChartColumn = 9;
constexpr int kSampleWidth = 4;
// The columns the chart's widest row takes.
constexpr std::size_t kChartWidth = kChartColumn - 1 + 16 * kSampleWidth;
constexpr int kVerdictRow = 18;
// The highest row the verdict moves up to in a low window: below the window's size.
constexpr int kFirstVerdictRow = 4;

// A colour number as a sample of its own colour: " 15 ".
std::string Sample(int colour) {
  std::string text = std::to_string(colour);
  if (text.size() < 2) text = " " + text;
  return " " + text + " ";
}

}  // namespace

// Draws the chart into the console's screen for a window of `rows` by `columns`.
static void DrawChart(Console& console, const std::string& terminal_name, int rows, int columns) {
  console.PrintAt(" ", kLightGreyOnBlack, 1, 1);
  console.ClearScreen();
  console.PrintAt("KUBOLANDIA terminal check", kWhiteOnBlack, 1, 1);
  const bool fits = rows >= kScreenRows && columns >= kScreenColumns;
  console.PrintAt(
      "Terminal type: " + (terminal_name.empty() ? std::string("unknown") : terminal_name),
      kLightGreyOnBlack, 2, 1);
  // On a row of its own, so that a narrow window still shows it whole.
  console.PrintAt("Window: " + std::to_string(columns) + "x" + std::to_string(rows) +
                      (fits ? " (large enough)" : " (too small: the game needs 80x25)"),
                  kLightGreyOnBlack, 3, 1);
  console.PrintAt("The 16 text colours on the 8 backgrounds:", kLightGreyOnBlack, 4, 1);
  for (int background = 0; background < 8; ++background) {
    const int row = kChartRow + background;
    console.PrintAt("back " + std::to_string(background), kLightGreyOnBlack, row, 1);
    for (int foreground = 0; foreground < 16; ++foreground) {
      console.PrintAt(Sample(foreground),
                      Colours{static_cast<uint8_t>(foreground), static_cast<uint8_t>(background)},
                      row, kChartColumn + foreground * kSampleWidth);
    }
  }
  console.PrintAt("Blinking:", kLightGreyOnBlack, 14, 1);
  console.PrintAt("BLINKING BLUE", kBlinkingBlueOnBlack, 14, 12);
  console.PrintAt("BLINKING GREY", kBlinkingLightGreyOnBlack, 14, 27);
  console.PrintAt("Block:", kLightGreyOnBlack, 16, 1);
  console.PrintAt(std::string(5, static_cast<char>(kFullBlock)), kLightGreyOnBlack, 16, 12);
  console.PrintAt("Small square:", kLightGreyOnBlack, 16, 20);
  console.PrintAt(std::string(3, static_cast<char>(kSmallSquare)), kLightGreyOnBlack, 16, 35);
  console.PrintAt(std::string("Old text left standing or gaps in a row of blocks? Set ") +
                      kNoRepeatOrEraseSetting + "=1.",
                  kLightGreyOnBlack, 17, 1);
  // What terminfo says the terminal lacks, beside what the player sees.
  const std::optional<TerminfoCaps> caps = TerminfoCaps::Load(terminal_name);
  const std::vector<std::string> lacks =
      caps ? TerminalLacks(*caps, LocaleUsesUtf8(), rows, columns) : std::vector<std::string>{};
  std::vector<std::string> verdict;
  if (lacks.empty()) {
    verdict = {"If every colour differs, the blinking text blinks and both characters show,",
               "this terminal can show the game."};
  } else {
    verdict = {"This terminal has:"};
    for (const std::string& lack : lacks) verdict.push_back("- " + lack);
  }
  verdict.push_back("");
  verdict.push_back("Press any key to end.");
  // A window too low for the whole chart still shows the verdict: it moves up over the
  // chart, each of its rows wiping what stood there.
  const int needed = static_cast<int>(verdict.size());
  int row = std::clamp(rows - needed + 1, kFirstVerdictRow, kVerdictRow);
  for (const std::string& line : verdict) {
    const std::size_t wipe = std::max(line.size(), kChartWidth);
    console.PrintAt(line + std::string(wipe - line.size(), ' '), kLightGreyOnBlack, row++, 1);
  }
  console.MoveCursor(row - 1, static_cast<int>(verdict.back().size()) + 1);
}

int RunCheckTerminal(Console& console, RealTerminal& terminal) {
  KeyQueue keys;
  for (;;) {
    // The size is the window's as the terminal last measured it: at the start, and
    // after each change, which ends the wait below.
    const int rows = terminal.rows();
    const int columns = terminal.columns();
    DrawChart(console, terminal.terminal_type(), rows, columns);
    console.Flush();
    // The key is taken from the terminal itself, past the console, so it is not
    // echoed on the chart.
    terminal.TakePending(keys, 1);
    while (keys.empty() && rows == terminal.rows() && columns == terminal.columns()) {
      terminal.WaitForKeys(keys, std::nullopt, 1);
    }
    if (!keys.empty()) return 0;
  }
}

}  // namespace kubo
