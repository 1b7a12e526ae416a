// Finding screens in the scripted terminal's history of presented screens, for tests
// that follow the program through several screens.
#ifndef KUBO_TESTS_SUPPORT_SCREEN_HISTORY_H_
#define KUBO_TESTS_SUPPORT_SCREEN_HISTORY_H_

#include <string_view>
#include <vector>

#include "terminal/screen.h"

namespace kubo::testing {

// Whether row `row` of the screen holds `text` anywhere.
bool Shows(const Screen& screen, int row, std::string_view text);

// The first and the last presented screen that show `text` on `row`, or null.
const Screen* FirstShowing(const std::vector<Screen>& history, int row, std::string_view text);
const Screen* LastShowing(const std::vector<Screen>& history, int row, std::string_view text);

// How many presented screens show `text` on `row`.
int CountShowing(const std::vector<Screen>& history, int row, std::string_view text);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_SCREEN_HISTORY_H_
