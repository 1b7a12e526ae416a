// The floor of an update, cell by cell in the order a terminal is written.
#include "bench/cell_floor.h"

#include <optional>
#include <string>

#include "terminal/cp437.h"

namespace kubo::bench {
namespace {

// What a cell looks like: a blank shows its background only.
struct Look {
  uint8_t character;
  std::optional<uint8_t> foreground;  // PC colour with the blink bit; none for a blank
  uint8_t background;
  friend bool operator==(const Look&, const Look&) = default;
};

// How a cell looks on a terminal.
Look LookOf(const Cell& cell) {
  const uint8_t background = cell.colours.background & 7;
  if (cell.character == ' ' || cell.character == 0) return Look{' ', std::nullopt, background};
  return Look{cell.character, static_cast<uint8_t>(cell.colours.foreground & 31), background};
}

// The UTF-8 bytes of a code page 437 character.
uint64_t GlyphBytes(uint8_t character) {
  std::string bytes;
  AppendUtf8(bytes, Cp437ToUnicode(character));
  return bytes.size();
}

// The colours a terminal writes with while the floor is counted.
struct Pen {
  std::optional<uint8_t> foreground;
  std::optional<uint8_t> background;
};

// The SGR parameters "3x"/"9x", "4x", "5" and "25" are two bytes but for "5"; they
// share one "ESC [ ... m" of three bytes, joined by ";".
uint64_t SequenceBytes(int parameter_bytes, int parameters) {
  return parameters == 0 ? 0 : 3 + parameter_bytes + (parameters - 1);
}

// The shortest SGR sequence that makes the pen write `look`.
uint64_t ChangeBytes(const Pen& pen, const Look& look) {
  int parameter_bytes = 0;
  int parameters = 0;
  if (look.foreground && pen.foreground && *look.foreground != *pen.foreground) {
    if ((*look.foreground & 15) != (*pen.foreground & 15)) {
      parameter_bytes += 2;
      ++parameters;
    }
    const bool blink = (*look.foreground & kBlinkBit) != 0;
    if (blink != ((*pen.foreground & kBlinkBit) != 0)) {
      parameter_bytes += blink ? 1 : 2;
      ++parameters;
    }
  }
  if (pen.background && look.background != *pen.background) {
    parameter_bytes += 2;
    ++parameters;
  }
  return SequenceBytes(parameter_bytes, parameters);
}

// Counts the changed cells of a row in order, carrying the pen across rows.
uint64_t RowFloor(const Screen* before, const Screen& after, int row, Pen& pen) {
  uint64_t bytes = 0;
  bool in_run = false;
  for (int column = 1; column <= kScreenColumns; ++column) {
    const Look look = LookOf(after.At(row, column));
    if (before != nullptr && LookOf(before->At(row, column)) == look) {
      in_run = false;
      continue;
    }
    if (!in_run) ++bytes;
    in_run = true;
    bytes += GlyphBytes(look.character);
    bytes += ChangeBytes(pen, look);
    if (look.foreground) pen.foreground = look.foreground;
    pen.background = look.background;
  }
  return bytes;
}

// The floor over every row; without `before` every cell counts as changed.
uint64_t Floor(const Screen* before, const Screen& after) {
  Pen pen;
  uint64_t bytes = 0;
  for (int row = 1; row <= kScreenRows; ++row) bytes += RowFloor(before, after, row, pen);
  return bytes;
}

}  // namespace

uint64_t UpdateFloor(const Screen& before, const Screen& after) { return Floor(&before, after); }

uint64_t ChangedRuns(const Screen& before, const Screen& after) {
  uint64_t runs = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    bool in_run = false;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const bool changed = LookOf(before.At(row, column)) != LookOf(after.At(row, column));
      if (changed && !in_run) ++runs;
      in_run = changed;
    }
  }
  return runs;
}

uint64_t RepaintFloor(const Screen& after) { return Floor(nullptr, after); }

}  // namespace kubo::bench
