// Screens of the floors above the board checked against the board's own drawing: a
// step that draws through the board is checked for what it hands the board (the game,
// the totals shown, the best scores), while the board's cells stay tested where they
// are drawn (tests/board/).
#ifndef KUBO_TESTS_SUPPORT_DRAWN_CELLS_H_
#define KUBO_TESTS_SUPPORT_DRAWN_CELLS_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/score_sheet_view.h"
#include "rules/game_state.h"
#include "terminal/console.h"
#include "terminal/screen.h"

namespace kubo::testing {

// Where `shown` differs from what `draw` writes: `draw` runs on scratch consoles, and
// each cell it writes is compared with `shown`, character and colours. One line for
// each row that differs (its text, foregrounds and backgrounds shown and drawn, the
// cells `draw` leaves as shown); nothing when they agree.
std::vector<std::string> DrawingMismatches(const Screen& shown,
                                           const std::function<void(Console&)>& draw);

// Where `shown` differs from the whole board as DrawFullBoard draws `game` with
// `totals` and the best-score texts, outside the message panel, which holds the
// prompt or message of the moment.
std::vector<std::string> BoardMismatches(const Screen& shown, const GameState& game,
                                         TotalsOnBoard totals, std::string_view top_score_text = "",
                                         std::string_view personal_best_text = "");

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_DRAWN_CELLS_H_
