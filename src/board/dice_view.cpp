// The dice faces as writes of pips and of the pair and centre rows, and the rolls left.
#include "board/dice_view.h"

#include <array>
#include <string_view>

#include "core/number_text.h"
#include "terminal/cp437.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

constexpr int kFirstRow = 20;

constexpr char kPip = static_cast<char>(kSmallSquare);
constexpr char kSinglePipText[] = {kPip};
constexpr char kPairRowText[] = {kPip, ' ', ' ', ' ', kPip};
constexpr char kCentreRowText[] = {' ', ' ', kPip, ' ', ' '};
constexpr std::string_view kSinglePip(kSinglePipText, 1);
constexpr std::string_view kPairRow(kPairRowText, 5);
constexpr std::string_view kCentreRow(kCentreRowText, 5);

// One write of a face: a text at an offset from the die's first column on one of
// its three rows.
struct PipWrite {
  int row_offset;
  int column_offset;
  std::string_view text;
};

struct FaceWrites {
  int count;
  std::array<PipWrite, 3> writes;
};

// The writes of each face 1 to 6, in the order they are made.
constexpr std::array<FaceWrites, 6> kFaces = {{
    {1, {{{1, 2, kSinglePip}}}},
    {2, {{{0, 0, kSinglePip}, {2, 4, kSinglePip}}}},
    {3, {{{0, 0, kSinglePip}, {1, 2, kSinglePip}, {2, 4, kSinglePip}}}},
    {2, {{{0, 0, kPairRow}, {2, 0, kPairRow}}}},
    {3, {{{0, 0, kPairRow}, {1, 0, kCentreRow}, {2, 0, kPairRow}}}},
    {3, {{{0, 0, kPairRow}, {1, 0, kPairRow}, {2, 0, kPairRow}}}},
}};

}  // namespace

void BlankDie(Console& console, int die) {
  for (int row = kFirstRow; row < kFirstRow + 3; ++row) {
    console.PrintAt("     ", kLightGreyOnBlack, row, DieColumn(die));
  }
}

void DrawDieFace(Console& console, int die, int value) {
  if (value < 1 || value > 6) return;
  const FaceWrites& face = kFaces[value - 1];
  for (int i = 0; i < face.count; ++i) {
    const PipWrite& write = face.writes[i];
    console.PrintAt(write.text, kLightGreyOnBlack, kFirstRow + write.row_offset,
                    DieColumn(die) + write.column_offset);
  }
}

void ShowRollsLeft(Console& console, const GameState& game) {
  const int16_t left = static_cast<int16_t>(kRollsPerTurn - game.rolls_used);
  console.PrintAt(NumberText(left), kLightGreyOnBlack, 9, 65);
}

}  // namespace kubo
