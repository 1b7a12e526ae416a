// Searching the history of presented screens.
#include "support/screen_history.h"

#include <algorithm>

#include "support/screen_text.h"

namespace kubo::testing {

// An empty `text` is found in every row.
bool Shows(const Screen& screen, int row, std::string_view text) {
  return RowText(screen, row).find(text) != std::string::npos;
}

// The result points into `history`, so it is good only while that vector keeps its elements in
// place.
const Screen* FirstShowing(const std::vector<Screen>& history, int row, std::string_view text) {
  for (const Screen& screen : history) {
    if (Shows(screen, row, text)) return &screen;
  }
  return nullptr;
}

const Screen* LastShowing(const std::vector<Screen>& history, int row, std::string_view text) {
  // Walking backwards makes the first hit the latest screen.
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    if (Shows(*it, row, text)) return &*it;
  }
  return nullptr;
}

// Counts presents, not distinct screens: the same screen presented twice counts twice.
int CountShowing(const std::vector<Screen>& history, int row, std::string_view text) {
  return static_cast<int>(std::count_if(history.begin(), history.end(),
                                        [&](const Screen& s) { return Shows(s, row, text); }));
}

}  // namespace kubo::testing
