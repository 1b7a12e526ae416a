// Clear choices: the blanks of each background counted once per frame.
#include "terminal/clear_choice.h"

#include <algorithm>

namespace kubo {

// Builds the bytes of a clear in each background once, then ranks the clears worth trying by how
// few cells they leave to write. The pen reset precedes the clear because background colour erase
// fills with the background in force. A cleared view holds only after the bytes of the same
// background were sent. The PenWriter is held by reference and must outlive the planner.
ClearPlanner::ClearPlanner(const TerminfoCaps& caps, const PenWriter& pen, bool utf8)
    : pen_(pen), background_erase_(caps.background_erase) {
  for (int background = 0; background <= kDefaultBackground; ++background) {
    std::string& out = bytes_[background];
    out = pen_.ResetTo(static_cast<uint8_t>(background)) + caps.clear;
    if (!utf8) out += caps.enacs;
  }
}

ClearChoices ClearPlanner::Choices(const ShownRows& wanted, const BlankCounts& blanks) const {
  std::array<uint8_t, 2> backgrounds{};
  int count = 0;
  if (!pen_.has_backgrounds() || !background_erase_) {
    backgrounds[count++] = kDefaultBackground;
  } else {
    // The two backgrounds with the most blanks.
    for (int pick = 0; pick < 2; ++pick) {
      int most = -1;
      for (int background = 0; background <= kDefaultBackground; ++background) {
        if (blanks[background] == 0) continue;
        if (pick == 1 && background == backgrounds[0]) continue;
        // The strict comparison gives a tie to the lower background: 30, 50 and 50 blanks in
        // backgrounds 0, 1 and 2 pick 1, then 2.
        if (most < 0 || blanks[background] > blanks[most]) most = background;
      }
      if (most >= 0) backgrounds[count++] = static_cast<uint8_t>(most);
    }
    // A frame without blanks still gets one candidate, with every cell left to write.
    if (count == 0) backgrounds[count++] = wanted[0][0].background;
  }
  ClearChoices choices;
  for (int i = 0; i < count; ++i) {
    const uint8_t background = backgrounds[i];
    // Every cell that differs from the clear's blanks takes a byte at least.
    const int cells = kScreenRows * kScreenColumns - blanks[background];
    choices.choices[choices.count++] =
        ClearChoice{background, bytes_[background].size() + cells, cells};
  }
  return choices;
}

View ClearPlanner::ClearedView(uint8_t background) const {
  View view;
  for (ShownRow& row : view.front) row.fill(Shown{' ', kAnyForeground, background});
  view.pen = pen_.PenAfterReset(background);
  view.cursor = CursorPlace{1, 1, true};
  return view;
}

}  // namespace kubo
