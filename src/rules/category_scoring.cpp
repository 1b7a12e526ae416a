// The scoring rule of each of the 13 categories, on the face counts of the dice.
#include "rules/category_scoring.h"

#include <array>
#include <numeric>

namespace kubo {
namespace {

// How many dice show each face: face f at index f-1.
using Counts = std::array<int, 6>;

Counts CountsOf(const DiceSet& dice) {
  Counts counts{};
  for (int16_t face : dice) {
    if (face >= 1 && face <= 6) ++counts[face - 1];
  }
  return counts;
}

struct Hand {
  const DiceSet& dice;
  Counts counts;
  int Count(int face) const { return counts[face - 1]; }
};

int DiceSum(const Hand& hand) { return std::accumulate(hand.dice.begin(), hand.dice.end(), 0); }

bool SomeCountAtLeast(const Hand& hand, int n) {
  for (int face = 1; face <= 6; ++face) {
    if (hand.Count(face) >= n) return true;
  }
  return false;
}

bool SomeCountExactly(const Hand& hand, int n) {
  for (int face = 1; face <= 6; ++face) {
    if (hand.Count(face) == n) return true;
  }
  return false;
}

// True when every face from `first` to `last` shows on at least `at_least` dice and
// on no more than `at_most`.
bool FacesPresent(const Hand& hand, int first, int last, int at_least, int at_most) {
  for (int face = first; face <= last; ++face) {
    const int count = hand.Count(face);
    if (count < at_least || count > at_most) return false;
  }
  return true;
}

int UpperScore(const DiceSet& dice, int face) {
  int matching = 0;
  for (int16_t die : dice) matching += die == face ? 1 : 0;
  return matching * face;
}

int ThreeOfAKind(const Hand& h) { return SomeCountAtLeast(h, 3) ? DiceSum(h) : 0; }
int FourOfAKind(const Hand& h) { return SomeCountAtLeast(h, 4) ? DiceSum(h) : 0; }
int FullHouse(const Hand& h) { return SomeCountExactly(h, 3) && SomeCountExactly(h, 2) ? 25 : 0; }
int SmallStraight(const Hand& h) {
  const bool run =
      FacesPresent(h, 1, 4, 1, 5) || FacesPresent(h, 2, 5, 1, 5) || FacesPresent(h, 3, 6, 1, 5);
  return run ? 30 : 0;
}
int LargeStraight(const Hand& h) {
  return FacesPresent(h, 1, 5, 1, 1) || FacesPresent(h, 2, 6, 1, 1) ? 40 : 0;
}
int Quinzor(const Hand& h) { return SomeCountExactly(h, 5) ? 50 : 0; }
int Chance(const Hand& h) { return DiceSum(h); }

using Rule = int (*)(const Hand&);

// The rules of the lower categories, in the sheet's order from three of a kind on.
constexpr std::array<Rule, 7> kLowerRules = {
    ThreeOfAKind, FourOfAKind, FullHouse, SmallStraight, LargeStraight, Quinzor, Chance,
};

}  // namespace

int16_t ScoreOf(const DiceSet& dice, Category category) {
  if (IsUpper(category)) return static_cast<int16_t>(UpperScore(dice, FaceOf(category)));
  const int lower = IndexOf(category) - IndexOf(Category::kThreeOfAKind);
  return static_cast<int16_t>(kLowerRules[lower](Hand{dice, CountsOf(dice)}));
}

bool IsFiveOfAKind(const DiceSet& dice) {
  return SomeCountExactly(Hand{dice, CountsOf(dice)}, kDice);
}

}  // namespace kubo
