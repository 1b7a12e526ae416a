// The scoring rule of each of the 13 categories.
#include "rules/category_scoring.h"

#include <array>
#include <numeric>

#include "console/game_error.h"
#include "rules/face_counts.h"

namespace kubo {
namespace {

constexpr int kScoreSection = 20;

int DiceSum(const GameState& game) {
  return std::accumulate(game.dice_set.begin(), game.dice_set.end(), 0);
}

bool SomeCountAtLeast(const GameState& game, int n) {
  for (int face = 1; face <= 6; ++face) {
    if (FaceCount(game, face) >= n) return true;
  }
  return false;
}

bool SomeCountExactly(const GameState& game, int n) {
  for (int face = 1; face <= 6; ++face) {
    if (FaceCount(game, face) == n) return true;
  }
  return false;
}

// True when every face from `first` to `last` shows on at least `at_least` dice and
// on no more than `at_most`.
bool FacesPresent(const GameState& game, int first, int last, int at_least, int at_most) {
  for (int face = first; face <= last; ++face) {
    const int count = FaceCount(game, face);
    if (count < at_least || count > at_most) return false;
  }
  return true;
}

int UpperScore(const GameState& game, int face) {
  int dice = 0;
  for (int16_t die : game.dice_set) dice += die == face ? 1 : 0;
  return dice * face;
}

int ThreeOfAKind(const GameState& g) { return SomeCountAtLeast(g, 3) ? DiceSum(g) : 0; }
int FourOfAKind(const GameState& g) { return SomeCountAtLeast(g, 4) ? DiceSum(g) : 0; }
int FullHouse(const GameState& g) {
  return SomeCountExactly(g, 3) && SomeCountExactly(g, 2) ? 25 : 0;
}
int SmallStraight(const GameState& g) {
  const bool run =
      FacesPresent(g, 1, 4, 1, 5) || FacesPresent(g, 2, 5, 1, 5) || FacesPresent(g, 3, 6, 1, 5);
  return run ? 30 : 0;
}
int LargeStraight(const GameState& g) {
  return FacesPresent(g, 1, 5, 1, 1) || FacesPresent(g, 2, 6, 1, 1) ? 40 : 0;
}
int Quinzor(const GameState& g) { return SomeCountExactly(g, 5) ? 50 : 0; }
int Chance(const GameState& g) { return DiceSum(g); }

using Rule = int (*)(const GameState&);

// The rules of rows 7 to 13, in row order; rows 1 to 6 count their own face.
constexpr std::array<Rule, 7> kLowerRules = {
    ThreeOfAKind, FourOfAKind, FullHouse, SmallStraight, LargeStraight, Quinzor, Chance,
};

}  // namespace

int CategoryRowOfKey(std::string_view key) {
  if (key.size() != 1) return 0;
  const std::size_t position = kCategoryKeys.find(key[0]);
  return position == std::string_view::npos ? 0 : static_cast<int>(position) + 1;
}

void ScoreCategory(GameState& game) {
  InSection(kScoreSection, [&] {
    game.turn_score = 0;
    const int row = CategoryRowOfKey(game.chosen_category);
    if (row == 0) return;
    if (row <= 6) {
      game.turn_score = static_cast<int16_t>(UpperScore(game, row));
      return;
    }
    CountFaces(game);
    game.turn_score = static_cast<int16_t>(kLowerRules[row - 7](game));
  });
}

}  // namespace kubo
