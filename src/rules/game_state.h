// The one record of the game in play: the five dice, the face counts, the score sheet
// of three parallel games, and the values of the current game and turn. Plain,
// copyable state; the rules and the board read and change it.
#ifndef KUBO_RULES_GAME_STATE_H_
#define KUBO_RULES_GAME_STATE_H_

#include <array>
#include <cstdint>
#include <string>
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

// Texts of cells that hold no number yet.
inline constexpr std::string_view kOpenBox = "..";
inline constexpr std::string_view kOpenTotal = "...";

// 18 rows by 3 games of cell texts, each exactly what the board shows; rows and games
// count from 1.
class ScoreSheet {
 public:
  const std::string& Cell(int row, int game) const { return cells_[row - 1][game - 1]; }
  std::string& Cell(int row, int game) { return cells_[row - 1][game - 1]; }

 private:
  std::array<std::array<std::string, kGames>, kSheetRows> cells_;
};

struct GameState {
  ScoreSheet score_sheet;                // ScoreSheet
  DiceSet dice_set{};                    // DiceSet: die k at index k-1; 0 until rolled
  std::array<int16_t, 6> face_counts{};  // FaceCounts: face f at index f-1

  // The current game.
  int16_t quinzor_state = 0;   // QuinzorState
  int16_t extra_quinzors = 0;  // ExtraQuinzors
  int16_t total_points = 0;    // TotalPoints
  int16_t grand_total = 0;     // GrandTotal
  bool game_over = false;      // GameOver
  double final_score = 0;      // FinalScore

  // The current turn.
  int16_t rolls_used = 0;                    // RollsUsed
  bool reroll_all_pending = false;           // RerollAllPending
  bool redisplay_only = false;               // RedisplayOnly
  int16_t change_count = 0;                  // ChangeCount
  std::string dice_to_change;                // DiceToChange
  std::array<int16_t, kDice> change_list{};  // ChangeList
  std::string chosen_category;               // ChosenCategory
  int16_t category_row = 0;                  // CategoryRow
  int16_t chosen_game = 0;                   // ChosenGame
  int16_t turn_score = 0;                    // TurnScore
  bool already_used = false;                 // AlreadyUsed
};

}  // namespace kubo

#endif  // KUBO_RULES_GAME_STATE_H_
