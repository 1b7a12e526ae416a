// Turns the console's cell model into terminal output: it keeps the cells the
// terminal shows (the front) and produces the bytes that make them equal to the
// model (the back), with the cheapest cursor moves, colour changes, erases and
// repeats the terminal's entry offers. It only produces bytes; the real terminal
// sends them. Its parts: the pen (pen_writer), the glyphs (glyph_table), the cursor
// moves (cursor_moves), the writing of a run (run_writer), the painting of a frame
// row by row (frame_painter) or nearest run first (nearest_first), the choice of
// clear (clear_choice), the frame's floor (frame_floor) and the model as it is to be
// shown (shown_model).
#ifndef KUBO_TERMINAL_RENDERER_H_
#define KUBO_TERMINAL_RENDERER_H_

#include <string>

#include "terminal/clear_choice.h"
#include "terminal/cursor_moves.h"
#include "terminal/frame_floor.h"
#include "terminal/frame_painter.h"
#include "terminal/glyph_table.h"
#include "terminal/pen_writer.h"
#include "terminal/render_cells.h"
#include "terminal/run_writer.h"
#include "terminal/screen.h"
#include "terminal/shown_model.h"
#include "terminal/terminfo_caps.h"

namespace kubo {

class Renderer {
 public:
  // `utf8`: the terminal takes UTF-8, so every character goes as its Unicode form;
  // otherwise the block and the small square go through the alternate character set.
  Renderer(const TerminfoCaps& caps, bool utf8);
  // Its parts refer to each other.
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The bytes that make the terminal show `back`, its cells and its cursor; the
  // front then equals `back`. The bottom-right cell stays as it is on a terminal that
  // offers no way to write it (see BottomRightWay). Where clearing the terminal and
  // writing the cells that differ from its blanks is shorter than the changes, the
  // bytes do that.
  std::string Render(const Screen& back);

  // The same for the program's last frame, after which the terminal goes back to
  // what ran it: every blank is left in the terminal's own colours (as a clear leaves
  // the whole window, however large), not in the board's black.
  std::string RenderLast(const Screen& back);

  // Makes the next Render clear the terminal and paint every cell that differs from
  // its blanks (its content is unknown: the first frame, a resize, a return from the
  // background, a redraw).
  void Invalidate() { front_valid_ = false; }

  // Whether the terminal repeats the last character whatever its bytes (it named
  // itself as one that does), so that rep serves the blocks too; from the next frame.
  void SetRepeatsAnyCharacter(bool any) { glyphs_.SetRepeatsAnyCharacter(any); }

  // Whether a line feed reaches the terminal as it is sent (its output processing adds
  // no carriage return): then a line feed is a move one row down.
  void SetBareLineFeed(bool bare) { moves_.SetBareLineFeed(bare); }

  // Whether the terminal is exactly 80 columns wide, so that a character written in the
  // last column takes the cursor to the next row (automatic margins) rather than to a
  // column 81. Until told, it may be wider.
  void SetExactWidth(bool exact);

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
  std::string RenderWanted(const Screen& back, bool own_blanks);
  // The orders a frame is painted in.
  enum class Order { kRows, kNearestJoined, kNearestApart };
  struct Alternative {
    Order order;
    bool cursor_row_last;
    friend bool operator==(const Alternative&, const Alternative&) = default;
  };
  // The shortest order found so far for a frame, and what is known of the frame.
  struct Trial {
    Alternative best{Order::kRows, false};
    std::size_t size = 0;
    View view;
    int changed_rows = 0;
    bool nearest = false;  // the nearest-first orders are worth trying
  };
  // `all` as far as the window shows it, the rest as the front has it (in `clipped`).
  const ShownRows& Clip(const View& view, const ShownRows& all, ShownRows& clipped) const;
  // Keeps in `trial` the nearest-first orders that are shorter, where worth trying.
  void TryNearest(Trial& trial, const View& view, const ShownRows& wanted, int row, int column,
                  bool cursor_row_last) const;
  // Paints `view` into `wanted` in the shortest of the orders worth trying, and adds
  // the bytes to `out` (nullptr: counts them only). Returns how many there are.
  std::size_t PaintBest(std::string* out, View& view, const ShownRows& wanted, int cursor_row,
                        int cursor_column) const;
  // Keeps in `best` the shortest of what it holds and of each clear worth trying
  // followed by the cells that differ from its blanks, each costed first and only the
  // shortest built; without `best` yet (`have` false), a clear is the only way.
  void TryClears(std::string& best, View& best_view, bool have, const ShownRows& wanted,
                 int cursor_row, int cursor_column) const;

  const std::string nel_;
  const std::string cr_;
  PenWriter pen_;
  GlyphTable glyphs_;
  CursorMoves moves_;
  RunWriter writer_;
  FramePainter painter_;
  ClearPlanner clears_;
  FrameFloor floor_;
  ShownModel wanted_;
  WindowShape shape_;
  View view_;
  bool front_valid_ = false;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_RENDERER_H_
