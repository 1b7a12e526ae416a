// Scripts of play for tests of the whole flow: the sign-in, turns scored straight from
// their first roll, and whole games of such turns.
#ifndef KUBO_TESTS_SUPPORT_QUICK_GAME_H_
#define KUBO_TESTS_SUPPORT_QUICK_GAME_H_

#include <array>
#include <string_view>

#include "support/test_context.h"

namespace kubo::testing {

// The boxes of a game in the order the quick game fills them: rows 1 to 13 of game 1,
// then of game 2, then of game 3.
inline constexpr int kBoxesPerGame = 39;

// The quick game rolls 1, 2, 3, 4, 5 in every turn. Each game then scores 15 above
// (no bonus) and 30 + 40 + 15 below, 100 in all, weighted 1, 2 and 3.
inline constexpr std::array<int, 5> kQuickGameFaces = {1, 2, 3, 4, 5};
inline constexpr double kQuickGameScore = 100 * 1 + 100 * 2 + 100 * 3;

// Enter at the title and `name` typed at the name entry.
void ScriptSignIn(TestContext& t, std::string_view name);

// One turn scored from its first roll: the five faces, "P", the category key and the
// game key.
void ScriptQuickTurn(TestContext& t, const std::array<int, 5>& faces, char category, char game);

// `count` boxes of the quick game in order, from box `first_box` (0 for aces of game 1).
void ScriptQuickTurns(TestContext& t, int count, int first_box = 0);

// All 39 turns of the quick game.
inline void ScriptQuickGame(TestContext& t) { ScriptQuickTurns(t, kBoxesPerGame); }

// The keys that quit at the command prompt without saving: "q", yes to the quit
// question, no to the save and no to the top-players list.
inline constexpr std::string_view kQuitWithoutSaving = "qynn";

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_QUICK_GAME_H_
