// The 13 scoring categories, in the order of the sheet: the six upper ones, each
// counting one face, then the seven lower ones. A category is named at the prompt by
// its key, "1" to "9" and "A" to "D" in that order; its label is the board's.
#ifndef KUBO_RULES_CATEGORY_H_
#define KUBO_RULES_CATEGORY_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kubo {

enum class Category : uint8_t {
  kAces,
  kTwos,
  kThrees,
  kFours,
  kFives,
  kSixes,
  kThreeOfAKind,
  kFourOfAKind,
  kFullHouse,
  kSmallStraight,
  kLargeStraight,
  kQuinzor,
  kChance,
};

inline constexpr int kCategoryRows = 13;

// Every category in the sheet's order, the order of the board's rows and of a save
// file's lines.
inline constexpr std::array<Category, kCategoryRows> kCategories = {
    Category::kAces,          Category::kTwos,          Category::kThrees,
    Category::kFours,         Category::kFives,         Category::kSixes,
    Category::kThreeOfAKind,  Category::kFourOfAKind,   Category::kFullHouse,
    Category::kSmallStraight, Category::kLargeStraight, Category::kQuinzor,
    Category::kChance,
};

// The category's place in the sheet's order: 0 for aces to 12 for chance.
constexpr int IndexOf(Category category) { return static_cast<int>(category); }

// Its row on the sheet, 1 for aces to 13 for chance, as the sections of its drawing
// are numbered.
constexpr int SheetRowOf(Category category) { return IndexOf(category) + 1; }

// Whether it is one of the six upper categories, aces to sixes.
constexpr bool IsUpper(Category category) { return IndexOf(category) < 6; }

// The face an upper category counts: 1 for aces to 6 for sixes.
constexpr int FaceOf(Category upper) { return IndexOf(upper) + 1; }

// The keys of the categories, in the sheet's order.
inline constexpr std::string_view kCategoryKeys = "123456789ABCD";

// The key that names the category at the category prompt.
constexpr char KeyOf(Category category) { return kCategoryKeys[IndexOf(category)]; }

// The category that a key names; nothing for any other key.
constexpr std::optional<Category> CategoryOfKey(char key) {
  const std::size_t position = kCategoryKeys.find(key);
  if (position == std::string_view::npos) return std::nullopt;
  return kCategories[position];
}

}  // namespace kubo

#endif  // KUBO_RULES_CATEGORY_H_
