// Turns the console's cell model into terminal output: it keeps the cells the
// terminal shows (the front) and produces the bytes that make them equal to the
// model (the back), with the cheapest cursor moves and colour changes it finds.
// It only produces bytes; the real terminal sends them.
#ifndef KUBO_TERMINAL_RENDERER_H_
#define KUBO_TERMINAL_RENDERER_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "terminal/bottom_right_cell.h"
#include "terminal/screen.h"
#include "terminal/terminfo_caps.h"

namespace kubo {

class Renderer {
 public:
  // `utf8`: the terminal takes UTF-8, so every character goes as its Unicode form;
  // otherwise the block and the small square go through the alternate character set.
  Renderer(const TerminfoCaps& caps, bool utf8);

  // The bytes that make the terminal show `back`, its cells and its cursor; the
  // front then equals `back`. The bottom-right cell stays as it is on a terminal that
  // offers no way to write it (see BottomRightWay).
  std::string Render(const Screen& back);

  // Makes the next Render clear the terminal and paint every cell (its content is
  // unknown: the first frame, a resize, a return from the background, a redraw).
  void Invalidate() { front_valid_ = false; }

  // The terminal's window size. A window smaller than the screen in either direction
  // (only the terminal check draws into one) gets what fits: no cell beyond it is
  // sent, nor the window's own bottom-right cell, which could scroll it. A change of
  // size repaints everything at the next Render.
  void SetWindow(int rows, int columns);

  // The lowest row that shows anything (a character or a background other than
  // black), 0 when the terminal shows nothing.
  int LastShownRow() const;

  // The bytes that put the cursor at column 1 of the row below `row` (a row of the
  // model, counted from 1; 0 means the top row), for leaving the terminal to the
  // shell below the program's last text.
  std::string LeaveBelow(int row);

 private:
  // What a cell looks like on the terminal: a blank shows no foreground, so its
  // foreground is not kept.
  struct Shown {
    uint8_t character = ' ';
    uint8_t foreground = 0;  // 0-15 and the blink bit, kAnyForeground for a blank
    uint8_t background = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  // The attributes the terminal writes with. -1: not known.
  struct Pen {
    int foreground = -1;  // PC colour 0-15
    int background = -1;  // PC colour 0-7
    int bold = -1;
    int blink = -1;
    int acs = -1;  // alternate character set
  };

  // How a byte of the model is sent.
  struct Glyph {
    std::string bytes;
    bool alternate = false;  // through the alternate character set
  };

  // Where the terminal's cursor stands. Column 81: the last column was written and
  // the terminal waits to wrap.
  struct Cursor {
    int row = 0;
    int column = 0;
    bool known = false;
  };

  static constexpr uint8_t kAnyForeground = 0xFF;

  static Shown ShownOf(const Cell& cell);
  // Appends to `out` what changes `pen` to write `shown`, and updates `pen`. For a
  // blank, `foreground_hint` (if not -1) is the foreground the pen needs next.
  void AppendAttributes(std::string& out, Pen& pen, const Shown& shown, bool alternate,
                        int foreground_hint = -1) const;
  // Appends the cheapest move of `cursor` to (row, column), and updates `cursor`.
  void AppendMove(std::string& out, Cursor& cursor, int row, int column) const;
  // Appends one cell written at the cursor, and moves the cursor past it.
  void AppendCell(std::string& out, Pen& pen, Cursor& cursor, const Shown& shown,
                  int foreground_hint = -1) const;
  // Appends what makes one row of the front equal to the back's.
  void RenderRow(std::string& out, const Screen& back, int row);
  // Appends what makes the bottom-right cell of the front equal to the back's, in the
  // terminal's own way; with the insert, the cell before it too.
  void RenderBottomRight(std::string& out, const Screen& back);
  // Renders every row, `last_row` (if not 0) after the others, then moves the cursor
  // to the model's.
  void RenderRows(std::string& out, const Screen& back, int last_row);
  // Whether the window is smaller than the screen, so that only part of it is drawn.
  bool Clipped() const { return window_rows_ < kScreenRows || window_columns_ < kScreenColumns; }
  // The rows and columns of the screen that the window shows.
  int ShownRows() const { return std::min(window_rows_, kScreenRows); }
  int ShownColumns() const { return std::min(window_columns_, kScreenColumns); }

  TerminfoCaps caps_;
  bool utf8_;
  bool sgr0_ends_alternate_;
  BottomRightWay bottom_right_;
  // What goes before and after the cell that is inserted, for BottomRightWay::kInsert.
  std::string insert_before_;
  std::string insert_after_;
  std::array<Glyph, 256> glyphs_;
  std::array<std::string, 16> foreground_codes_;
  std::array<bool, 16> foreground_bold_{};
  std::array<std::string, 8> background_codes_;
  // cup for every cell and hpa for every column, expanded once.
  std::array<std::array<std::string, kScreenColumns>, kScreenRows> moves_;
  std::array<std::string, kScreenColumns> column_moves_;

  std::array<std::array<Shown, kScreenColumns>, kScreenRows> front_{};
  bool front_valid_ = false;
  int window_rows_ = kScreenRows;
  int window_columns_ = kScreenColumns;
  Pen pen_;
  Cursor cursor_;
};

// Joins attribute sequences into one where each is a single "ESC [ params m" (with
// other bytes around it, such as sgr0's character-set reset): the joined form sends
// the other bytes first, then one sequence with every parameter.
std::string MergeAttributeSequences(const std::string& first, const std::string& second);

}  // namespace kubo

#endif  // KUBO_TERMINAL_RENDERER_H_
