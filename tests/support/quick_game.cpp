// The scripts of quick play.
#include "support/quick_game.h"

#include <string>

namespace kubo::testing {
namespace {

// The place in the string is the row less one: place 0 is "1", place 9 is "A".
constexpr std::string_view kCategoryKeys = "123456789ABCD";

}  // namespace

void ScriptSignIn(TestContext& t, std::string_view name) {
  t.terminal.Type("\r");
  t.terminal.Type(std::string(name) + "\r");
}

void ScriptQuickTurn(TestContext& t, const std::array<int, 5>& faces, char category, char game) {
  for (int face : faces) t.random.QueueFaces({face});
  t.terminal.Type(std::string{'P', category, game});
}

void ScriptQuickTurns(TestContext& t, int count, int first_box) {
  // The last box may be 38 at most, since box 39 would type the game key "4".
  for (int box = first_box; box < first_box + count; ++box) {
    // Box 15 gives place 2, the key "3", and 15 / 13 = 1, the game key "2".
    const char category = kCategoryKeys[box % kCategoryKeys.size()];
    const char game = static_cast<char>('1' + box / kCategoryKeys.size());
    ScriptQuickTurn(t, kQuickGameFaces, category, game);
  }
}

}  // namespace kubo::testing
