// The three parallel games of the sheet, side by side on the board. A game is named at
// the game prompt by its key, "1" to "3", the number above its column; it weighs its
// combined total in the total points by that number.
#ifndef KUBO_RULES_GAME_COLUMN_H_
#define KUBO_RULES_GAME_COLUMN_H_

#include <array>
#include <cstdint>
#include <optional>

namespace kubo {

enum class GameColumn : uint8_t { kGame1, kGame2, kGame3 };

inline constexpr int kGames = 3;

// The games from left to right.
inline constexpr std::array<GameColumn, kGames> kGameColumns = {
    GameColumn::kGame1, GameColumn::kGame2, GameColumn::kGame3};

// The game's place from the left: 0 to 2.
constexpr int IndexOf(GameColumn game) { return static_cast<int>(game); }

// The key that names the game at the game prompt: "1" to "3".
constexpr char KeyOf(GameColumn game) { return static_cast<char>('1' + IndexOf(game)); }

// The game that a key names; nothing for any other key.
constexpr std::optional<GameColumn> GameColumnOfKey(char key) {
  if (key < '1' || key > '3') return std::nullopt;
  return kGameColumns[key - '1'];
}

// How many times the game's combined total counts in the total points.
inline constexpr std::array<int, kGames> kGameWeights = {1, 2, 3};

constexpr int WeightOf(GameColumn game) { return kGameWeights[IndexOf(game)]; }

}  // namespace kubo

#endif  // KUBO_RULES_GAME_COLUMN_H_
