// The terminal check chart, drawn with the ordinary console operations.
#include "commands/check_terminal.h"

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
constexpr int kVerdictRow = 18;

// A colour number as a sample of its own colour: " 15 ".
std::string Sample(int colour) {
  std::string text = std::to_string(colour);
  if (text.size() < 2) text = " " + text;
  return " " + text + " ";
}

}  // namespace

int RunCheckTerminal(Console& console, const std::string& terminal_name, int rows, int columns) {
  console.PrintAt(" ", kLightGreyOnBlack, 1, 1);
  console.ClearScreen();
  console.PrintAt("KUBOLANDIA terminal check", kWhiteOnBlack, 1, 1);
  const bool fits = rows >= kScreenRows && columns >= kScreenColumns;
  console.PrintAt(
      "Terminal type: " + (terminal_name.empty() ? std::string("unknown") : terminal_name) +
          "   Window: " + std::to_string(columns) + "x" + std::to_string(rows) +
          (fits ? " (large enough)" : " (too small: the game needs 80x25)"),
      kLightGreyOnBlack, 2, 1);
  console.PrintAt(std::string("Old text left standing or gaps in a row of blocks? Set ") +
                      kNoRepeatOrEraseSetting + "=1.",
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
  // What terminfo says the terminal lacks, beside what the player sees.
  const std::optional<TerminfoCaps> caps = TerminfoCaps::Load(terminal_name);
  const std::vector<std::string> lacks =
      caps ? TerminalLacks(*caps, LocaleUsesUtf8(), rows, columns) : std::vector<std::string>{};
  int row = kVerdictRow;
  if (lacks.empty()) {
    console.PrintAt("If every colour differs, the blinking text blinks and both characters show,",
                    kLightGreyOnBlack, row++, 1);
    console.PrintAt("this terminal can show the game.", kLightGreyOnBlack, row++, 1);
  } else {
    console.PrintAt("This terminal has:", kLightGreyOnBlack, row++, 1);
    for (const std::string& lack : lacks) console.PrintAt("- " + lack, kLightGreyOnBlack, row++, 1);
  }
  console.PrintAt("Press any key to end.", kLightGreyOnBlack, row + 1, 1);
  console.WaitKey();
  console.Flush();
  return 0;
}

}  // namespace kubo
