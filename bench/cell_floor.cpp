// The floor of a frame, cell by cell in the order a terminal is written.
#include "bench/cell_floor.h"

#include <array>
#include <string>

#include "terminal/cp437.h"

namespace kubo::bench {
namespace {

// The background of a blank the terminal erased in its own colours.
constexpr uint8_t kDefaultBackground = 8;

// What a cell looks like: a blank shows its background only.
struct Look {
  uint8_t character;
  std::optional<uint8_t> foreground;  // PC colour with the blink bit; none for a blank
  uint8_t background;
  friend bool operator==(const Look&, const Look&) = default;
};

Look LookOf(const Cell& cell) {
  const uint8_t background = cell.colours.background & 7;
  if (cell.character == ' ' || cell.character == 0) return Look{' ', std::nullopt, background};
  return Look{cell.character, static_cast<uint8_t>(cell.colours.foreground & 31), background};
}

using Looks = std::array<std::array<Look, kScreenColumns>, kScreenRows>;

Looks LooksOf(const Screen& screen) {
  Looks looks;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      looks[row - 1][column - 1] = LookOf(screen.At(row, column));
    }
  }
  return looks;
}

// The UTF-8 bytes of a code page 437 character.
uint64_t GlyphBytes(uint8_t character) {
  std::string bytes;
  AppendUtf8(bytes, Cp437ToUnicode(character));
  return bytes.size();
}

// The SGR parameters "3x"/"9x", "4x", "5" and "25" are two bytes but for "5"; they
// share one "ESC [ ... m" of three bytes, joined by ";".
uint64_t SequenceBytes(int parameter_bytes, int parameters) {
  return parameters == 0 ? 0 : 3 + parameter_bytes + (parameters - 1);
}

// The shortest SGR sequence that makes the pen write `look`, and the pen after it.
uint64_t ChangeBytes(FloorPen& pen, const Look& look) {
  int parameter_bytes = 0;
  int parameters = 0;
  if (look.foreground && (!pen.foreground || *look.foreground != *pen.foreground)) {
    const bool blink = (*look.foreground & kBlinkBit) != 0;
    const bool was_blink = pen.foreground && (*pen.foreground & kBlinkBit) != 0;
    if (!pen.foreground || (*look.foreground & 15) != (*pen.foreground & 15)) {
      parameter_bytes += 2;
      ++parameters;
    }
    if (blink != was_blink) {
      parameter_bytes += blink ? 1 : 2;
      ++parameters;
    }
    pen.foreground = look.foreground;
  }
  if (!pen.background || look.background != *pen.background) {
    parameter_bytes += 2;
    ++parameters;
    pen.background = look.background;
  }
  return SequenceBytes(parameter_bytes, parameters);
}

// The floor of making the cells `shown` into `wanted`, row by row.
uint64_t CellsFloor(const Looks& shown, const Looks& wanted, const FloorTerminal& terminal,
                    FloorPen& pen) {
  uint64_t bytes = 0;
  // A run that ends in the last column goes on in the first column of the next row
  // without a move, where the terminal wraps.
  bool wraps_on = false;
  for (int row = 0; row < kScreenRows; ++row) {
    int column = 0;
    while (column < kScreenColumns) {
      if (shown[row][column] == wanted[row][column]) {
        ++column;
        wraps_on = false;
        continue;
      }
      if (!(wraps_on && column == 0)) ++bytes;  // the move to the run
      // The run of changed cells, group by group of one look.
      while (column < kScreenColumns && shown[row][column] != wanted[row][column]) {
        const Look& look = wanted[row][column];
        int end = column;
        while (end < kScreenColumns && wanted[row][end] == look &&
               shown[row][end] != wanted[row][end]) {
          ++end;
        }
        const int count = end - column;
        bytes += ChangeBytes(pen, look);
        const uint64_t glyph = GlyphBytes(look.character);
        uint64_t cells = count * glyph;
        if ((glyph == 1 || terminal.repeats_any) && count >= 2 &&
            terminal.repeat_bytes[count] != 0) {
          cells = std::min<uint64_t>(cells, glyph + terminal.repeat_bytes[count]);
        }
        if (look.character == ' ' && terminal.background_erase) {
          if (terminal.ech_bytes[count] != 0) {
            cells = std::min<uint64_t>(cells, terminal.ech_bytes[count]);
          }
          if (end == kScreenColumns && terminal.el_bytes != 0) {
            cells = std::min<uint64_t>(cells, terminal.el_bytes);
          }
        }
        bytes += cells;
        column = end;
      }
      wraps_on = terminal.auto_margins && column == kScreenColumns;
    }
  }
  return bytes;
}

// The cells a clear leaves: blanks of `background`.
Looks Cleared(uint8_t background) {
  Looks looks;
  for (auto& row : looks) row.fill(Look{' ', std::nullopt, background});
  return looks;
}

uint64_t ClearFloor(const Looks& wanted, const FloorTerminal& terminal, FloorPen& pen) {
  if (!terminal.background_erase) {
    // Cleared in the terminal's own colours, none of which is a PC colour.
    FloorPen after{pen.foreground, std::nullopt};
    const uint64_t bytes =
        terminal.clear_bytes + CellsFloor(Cleared(kDefaultBackground), wanted, terminal, after);
    pen = after;
    return bytes;
  }
  // Cleared in the background set before it: the cheapest of those the frame has.
  std::optional<uint64_t> best;
  FloorPen best_pen;
  for (uint8_t background = 0; background < 8; ++background) {
    FloorPen after = pen;
    const uint64_t change = ChangeBytes(after, Look{' ', std::nullopt, background});
    const uint64_t bytes =
        terminal.clear_bytes + change + CellsFloor(Cleared(background), wanted, terminal, after);
    if (!best || bytes < *best) {
      best = bytes;
      best_pen = after;
    }
  }
  pen = best_pen;
  return *best;
}

}  // namespace

FloorTerminal::FloorTerminal(const TerminfoCaps& caps, bool repeats_any)
    : background_erase(caps.background_erase),
      auto_margins(caps.auto_margins),
      clear_bytes(caps.clear.size()),
      el_bytes(caps.el.size()),
      ech_bytes(kScreenColumns + 1, 0),
      repeat_bytes(kScreenColumns + 1, 0),
      repeats_any(repeats_any) {
  for (int count = 1; count <= kScreenColumns; ++count) {
    ech_bytes[count] = ExpandCap(caps.ech, count).size();
    if (!caps.rep.empty() && count >= 2) {
      repeat_bytes[count] = ExpandCap(caps.rep, 'x', count).size() - 1;
    }
  }
}

uint64_t UpdateFloor(const Screen& before, const Screen& after, const FloorTerminal& terminal,
                     FloorPen& pen) {
  const Looks wanted = LooksOf(after);
  FloorPen by_changes = pen;
  const uint64_t changes = CellsFloor(LooksOf(before), wanted, terminal, by_changes);
  FloorPen by_clear = pen;
  const uint64_t clear = ClearFloor(wanted, terminal, by_clear);
  pen = clear < changes ? by_clear : by_changes;
  return std::min(changes, clear);
}

uint64_t RepaintFloor(const Screen& after, const FloorTerminal& terminal, FloorPen& pen) {
  return ClearFloor(LooksOf(after), terminal, pen);
}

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

}  // namespace kubo::bench
