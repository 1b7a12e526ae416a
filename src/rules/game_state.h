// The one record of the game in play: the five dice, the face counts, the score sheet
// of three parallel games, and the values of the current game and of the turn that
// outlive a step. Plain, copyable numbers; the rules and the board read and change
// them. How a cell looks on the board or in a save file is theirs, not the model's.
#ifndef KUBO_RULES_GAME_STATE_H_
#define KUBO_RULES_GAME_STATE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kubo {

inline constexpr int kSheetRows = 18;
inline constexpr int kGames = 3;
inline constexpr int kDice = 5;
inline constexpr int kRollsPerTurn = 3;
inline constexpr int kCategoryRows = 13;

// The five dice: die k at index k-1, 0 until rolled.
using DiceSet = std::array<int16_t, kDice>;

// The category keys: the key at position r (from 1) stands for sheet row r.
inline constexpr std::string_view kCategoryKeys = "123456789ABCD";

// Rows of the sheet that are not category boxes.
namespace sheet_row {
inline constexpr int kQuinzor = 12;
inline constexpr int kUpperSum = 14;
inline constexpr int kUpperBonus = 15;
inline constexpr int kUpperTotal = 16;
inline constexpr int kLowerTotal = 17;
inline constexpr int kCombinedTotal = 18;
}  // namespace sheet_row

// 18 rows by 3 games; rows and games count from 1. Rows 1 to 13 are the category
// boxes, each open (no value) or holding its score; rows 14 to 18 are the totals of
// each game, without a value until the first score computes them.
class ScoreSheet {
 public:
  const std::optional<int16_t>& Cell(int row, int game) const { return cells_[row - 1][game - 1]; }
  std::optional<int16_t>& Cell(int row, int game) { return cells_[row - 1][game - 1]; }

 private:
  std::array<std::array<std::optional<int16_t>, kGames>, kSheetRows> cells_{};
};

struct GameState {
  ScoreSheet score_sheet;
  DiceSet dice_set{};                    // die k at index k-1; 0 until rolled
  std::array<int16_t, 6> face_counts{};  // face f at index f-1

  // The current game.
  int16_t quinzor_state = 0;
  int16_t extra_quinzors = 0;
  int16_t total_points = 0;
  int16_t grand_total = 0;
  bool game_over = false;
  double final_score = 0;

  // The current turn: the rolls made, and the box the category choice named with the
  // score it gets, which the next step enters.
  int16_t rolls_used = 0;
  int16_t category_row = 0;
  int16_t chosen_game = 0;
  int16_t turn_score = 0;
};

}  // namespace kubo

#endif  // KUBO_RULES_GAME_STATE_H_
