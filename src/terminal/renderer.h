// Turns the console's cell model into terminal output: it keeps the cells the
// terminal shows (the front) and produces the bytes that make them equal to the
// model (the back), with the cheapest cursor moves, colour changes, erases and
// repeats the terminal's entry offers. It only produces bytes; the real terminal
// sends them.
#ifndef KUBO_TERMINAL_RENDERER_H_
#define KUBO_TERMINAL_RENDERER_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "terminal/bottom_right_cell.h"
#include "terminal/cursor_moves.h"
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
  // offers no way to write it (see BottomRightWay). Where clearing the terminal and
  // writing the cells that differ from its blanks is shorter than the changes, the
  // bytes do that.
  std::string Render(const Screen& back);

  // Makes the next Render clear the terminal and paint every cell that differs from
  // its blanks (its content is unknown: the first frame, a resize, a return from the
  // background, a redraw).
  void Invalidate() { front_valid_ = false; }

  // Whether a line feed reaches the terminal as it is sent (its output processing adds
  // no carriage return): then a line feed is a move one row down.
  void SetBareLineFeed(bool bare) { moves_.SetBareLineFeed(bare); }

  // Whether the terminal is exactly 80 columns wide, so that a character written in the
  // last column takes the cursor to the next row (automatic margins) rather than to a
  // column 81. Until told, it may be wider.
  void SetExactWidth(bool exact) { exact_width_ = exact; }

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
  // The background of a cell the terminal erased in its own default colours, which
  // are none of the PC colours (a terminal may well default to black on white).
  static constexpr uint8_t kDefaultBackground = 8;
  static constexpr uint8_t kAnyForeground = 0xFF;

  // What a cell looks like on the terminal: a blank shows no foreground, so its
  // foreground is not kept.
  struct Shown {
    uint8_t character = ' ';
    uint8_t foreground = kAnyForeground;  // 0-15 and the blink bit, kAnyForeground for a blank
    uint8_t background = kDefaultBackground;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  // The attributes the terminal writes with. -1: not known, or none of the PC colours.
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

  using Row = std::array<Shown, kScreenColumns>;

  // Everything the renderer knows of the terminal: what it shows, the attributes it
  // writes with, where its cursor stands. Alternatives are tried on copies.
  struct View {
    std::array<Row, kScreenRows> front;
    Pen pen;
    CursorPlace cursor;
  };

  Shown ShownOf(const Cell& cell) const;
  static bool SameRow(const Row& a, const Row& b);
  // Whether an erase (ech, el) leaves blanks that look like `shown`.
  bool ErasesTo(const Shown& shown) const;
  // Appends to `out` what changes `pen` to write `shown`, and updates `pen`. For a
  // blank, `foreground_hint` (if not -1) is the foreground the pen needs next.
  // `alternate`: the glyph goes through the alternate character set (nullopt: either
  // way, as for an erase).
  void AppendAttributes(std::string& out, Pen& pen, const Shown& shown,
                        std::optional<bool> alternate, int foreground_hint = -1) const;
  // Moves the cursor past a written cell.
  void Advance(CursorPlace& cursor) const;
  // Appends one cell written at the cursor, and moves the cursor past it.
  void AppendCell(std::string& out, Pen& pen, CursorPlace& cursor, const Shown& shown,
                  int foreground_hint = -1) const;
  // Whether the next character written from `cursor` goes to the first column of `row`:
  // the last column was written, the terminal waits to wrap and is 80 columns wide.
  bool WrapsToNextRow(const CursorPlace& cursor, int row) const;
  // Appends the cheapest way to put the cursor on (row, column), ready to write
  // `shown` there: a move, or the unchanged cells before it written again. Returns true
  // when the cursor gets there only by the wrap of the next character written.
  bool Reach(std::string& out, View& view, int row, int column, const Shown& shown, int hint) const;
  // Appends what changes the cells from `column` on, the first of them changed, the
  // cursor on it: one cell, a repeat of one glyph, an erase of blanks or of the rest
  // of the row (not when `must_write`: the cursor gets there only by a character).
  // Returns the last column done.
  // `final_column`, if not 0: the column of the row where the cursor goes when the frame
  // is done, with nothing written in between.
  int WriteFrom(std::string& out, View& view, const Row& wanted, int row, int column, int last,
                int hint, bool must_write, int final_column) const;
  // The last column of `row` that a plain write reaches: the bottom-right cell and,
  // with the insert, the cell before it have a way of their own.
  int LastPlainColumn(const View& view, const Row& wanted, int row) const;
  // Appends what makes the cells `from` to `to` of a row equal to `wanted`, writing no
  // further than `last`.
  void RenderColumns(std::string& out, View& view, const Row& wanted, int row, int from, int to,
                     int last, int final_column) const;
  // Appends what makes one row of the front equal to `wanted`.
  void RenderRow(std::string& out, View& view, const Row& wanted, int row, int final_column) const;
  // Appends the move of the cursor to where the model has it when the frame is done: a
  // move, or the unchanged cells before it on its row written again.
  void FinalMove(std::string& out, View& view, int row, int column) const;
  // Renders the runs of changed cells in the order the cursor reaches them cheapest
  // (its move and the colour change), each next from where the last ended (the
  // cursor's row last if asked), then moves the cursor to the model's. With `join`,
  // runs a few cells apart on a row are one.
  void RenderNearestFirst(std::string& out, View& view, const std::array<Row, kScreenRows>& wanted,
                          int cursor_row, int cursor_column, bool cursor_row_last, bool join) const;
  // Appends what makes the bottom-right cell of the front equal to the back's, in the
  // terminal's own way; with the insert, the cell before it too.
  void RenderBottomRight(std::string& out, View& view, const Row& wanted) const;
  // Renders every row, `last_row` (if not 0) after the others, then moves the cursor
  // to the model's.
  void RenderRows(std::string& out, View& view, const std::array<Row, kScreenRows>& wanted,
                  int cursor_row, int cursor_column, int last_row) const;
  // Renders in the shortest of several orders: row by row or nearest run first, each
  // also with the cursor's row last (the cursor usually stands right behind the text
  // written last, and that order often saves the final move). Appends to `out` and
  // leaves `view` as the terminal then is.
  void RenderBest(std::string& out, View& view, const std::array<Row, kScreenRows>& wanted,
                  const Screen& back) const;

  // A background to clear the terminal in, and the fewest bytes a frame after that
  // clear can take: the clear and a byte for each cell that differs from its blanks.
  struct ClearChoice {
    uint8_t background;
    std::size_t least_bytes;
  };
  // The backgrounds worth clearing the terminal in for `wanted`: with bce the two
  // that most blanks have, otherwise the terminal's default.
  std::vector<ClearChoice> ClearChoices(const std::array<Row, kScreenRows>& wanted) const;
  // The bytes that clear the terminal to blanks of `background`, and the view after.
  std::string ClearBytes(uint8_t background) const;
  View ClearedView(uint8_t background) const;
  // Keeps in `best` the shortest of what it holds and of each clear that could be
  // shorter followed by the cells that differ from its blanks; without `best` yet, a
  // clear is the only way.
  void TryClears(std::optional<std::string>& best, View& best_view,
                 const std::array<Row, kScreenRows>& wanted, const Screen& back,
                 const std::vector<ClearChoice>& choices) const;

  // The bytes that repeat the glyph just written until it stands `count` times in all
  // (empty when rep cannot).
  const std::string& RepeatTail(int count) const;

  // Whether the window is smaller than the screen, so that only part of it is drawn.
  bool Clipped() const { return window_rows_ < kScreenRows || window_columns_ < kScreenColumns; }
  // The rows and columns of the screen that the window shows.
  int ShownRows() const { return std::min(window_rows_, kScreenRows); }
  int ShownColumns() const { return std::min(window_columns_, kScreenColumns); }
  // Whether a small window shows the cell: inside it, and not its own bottom-right
  // cell.
  bool InWindow(int row, int column) const;

  TerminfoCaps caps_;
  bool utf8_;
  bool sgr0_ends_alternate_;
  bool has_foregrounds_;
  bool has_backgrounds_;
  BottomRightWay bottom_right_;
  // What goes before and after the cell that is inserted, for BottomRightWay::kInsert.
  std::string insert_before_;
  std::string insert_after_;
  std::array<Glyph, 256> glyphs_;
  std::array<std::string, 16> foreground_codes_;
  std::array<bool, 16> foreground_bold_{};
  std::array<std::string, 8> background_codes_;
  CursorMoves moves_;
  ExpandedCap ech_;
  // rep is a character followed by a tail that repeats it; used only where the tail
  // does not depend on the character, for characters of one byte outside the
  // alternate set.
  bool rep_usable_ = false;
  mutable std::vector<std::string> repeat_tails_;

  bool exact_width_ = false;
  int window_rows_ = kScreenRows;
  int window_columns_ = kScreenColumns;
  View view_;
  bool front_valid_ = false;
};

// Joins attribute sequences into one where each is a single "ESC [ params m" (with
// other bytes around it, such as sgr0's character-set reset): the joined form sends
// the other bytes first, then one sequence with every parameter.
std::string MergeAttributeSequences(const std::string& first, const std::string& second);

}  // namespace kubo

#endif  // KUBO_TERMINAL_RENDERER_H_
