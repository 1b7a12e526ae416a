// The ncursesw peer: the model written run by run with mvaddnwstr, then
// wnoutrefresh and doupdate; ncurses finds the changes itself.
#include "bench/ncurses_peer.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "terminal/cp437.h"

// Last: curses defines macros with common names (move, clear, erase).
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace kubo::bench {
namespace {

// PC colours 0-7 as ANSI colours.
constexpr std::array<short, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// One colour pair per PC foreground (0-15) and background (0-7).
short PairOf(int foreground, int background) {
  return static_cast<short>(1 + foreground * 8 + background);
}

struct CellStyle {
  short pair;
  attr_t attributes;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The pair and attributes a cell is written with.
CellStyle StyleOf(const Cell& cell) {
  const int background = cell.colours.background & 7;
  // A blank shows no foreground; giving every blank the same one spares ncurses
  // changes nobody could see.
  if (cell.character == ' ' || cell.character == 0)
    return CellStyle{PairOf(7, background), A_NORMAL};
  const int foreground = cell.colours.foreground & 15;
  const attr_t blink = (cell.colours.foreground & kBlinkBit) != 0 ? A_BLINK : A_NORMAL;
  return CellStyle{PairOf(foreground, background), blink};
}

}  // namespace

NcursesPeer::NcursesPeer(const char* terminal_type) {
  std::setlocale(LC_ALL, "C.UTF-8");
  // The terminal has 25 rows, whatever terminfo's lines says.
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  out_ = std::tmpfile();
  in_ = std::fopen("/dev/null", "r");
  if (out_ == nullptr || in_ == nullptr) throw std::runtime_error("ncurses peer: no files");
  screen_ = newterm(terminal_type, out_, in_);
  if (screen_ == nullptr) throw std::runtime_error("ncurses peer: newterm failed");
  set_term(screen_);
  start_color();
  for (int foreground = 0; foreground < 16; ++foreground) {
    const short ansi = static_cast<short>(kPcToAnsi[foreground & 7] + (foreground & 8));
    for (int background = 0; background < 8; ++background) {
      init_pair(PairOf(foreground, background), ansi, kPcToAnsi[background]);
    }
  }
  std::fflush(out_);
}

NcursesPeer::~NcursesPeer() {
  set_term(screen_);
  if (!ended_) endwin();
  delscreen(screen_);
  std::fclose(out_);
  std::fclose(in_);
}

uint64_t NcursesPeer::WrittenSoFar() const {
  struct stat status {};
  fstat(fileno(out_), &status);
  return static_cast<uint64_t>(status.st_size);
}

uint64_t NcursesPeer::Present(const Screen& model) {
  set_term(screen_);
  std::wstring text;
  for (int row = 1; row <= kScreenRows; ++row) {
    int column = 1;
    while (column <= kScreenColumns) {
      const CellStyle style = StyleOf(model.At(row, column));
      const int start = column;
      text.clear();
      while (column <= kScreenColumns && StyleOf(model.At(row, column)) == style) {
        const uint8_t character = model.At(row, column).character;
        text.push_back(static_cast<wchar_t>(character == 0 ? U' ' : Cp437ToUnicode(character)));
        ++column;
      }
      attr_set(style.attributes, style.pair, nullptr);
      mvaddnwstr(row - 1, start - 1, text.c_str(), static_cast<int>(text.size()));
    }
  }
  move(model.cursor_row() - 1, std::min(model.cursor_column(), kScreenColumns) - 1);
  wnoutrefresh(stdscr);
  const uint64_t before = WrittenSoFar();
  doupdate();
  std::fflush(out_);
  const uint64_t written = WrittenSoFar() - before;
  bytes_ += written;
  return written;
}

uint64_t NcursesPeer::End() {
  set_term(screen_);
  const uint64_t before = WrittenSoFar();
  endwin();
  ended_ = true;
  std::fflush(out_);
  const uint64_t written = WrittenSoFar() - before;
  bytes_ += written;
  return written;
}

void NcursesPeer::Invalidate() {
  set_term(screen_);
  clearok(curscr, TRUE);
}

}  // namespace kubo::bench
