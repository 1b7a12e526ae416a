// A minimal ncurses program, the peer of the time-to-first-frame figure: it draws one
// 80x25 screen, the cells of a file (25 lines of 80 "codepoint,foreground,background",
// PC colours), and waits for a key.
// Usage: minimal_ncurses CELLS
#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace {

// PC colours 0-7 as ANSI colours.
constexpr short kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: minimal_ncurses CELLS\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::setlocale(LC_ALL, "");
  initscr();
  noecho();
  start_color();
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      init_pair(static_cast<short>(1 + foreground * 8 + background),
                static_cast<short>(kPcToAnsi[foreground & 7] + (foreground & 8)),
                kPcToAnsi[background]);
    }
  }
  std::string line;
  for (int row = 0; row < 25 && std::getline(in, line); ++row) {
    std::istringstream cells(line);
    std::string cell;
    for (int column = 0; column < 80 && cells >> cell; ++column) {
      unsigned code = 0;
      int foreground = 0;
      int background = 0;
      std::sscanf(cell.c_str(), "%x,%d,%d", &code, &foreground, &background);
      const wchar_t text[2] = {static_cast<wchar_t>(code), 0};
      attr_set((foreground & 16) != 0 ? A_BLINK : A_NORMAL,
               static_cast<short>(1 + (foreground & 15) * 8 + background), nullptr);
      mvaddnwstr(row, column, text, 1);
    }
  }
  refresh();
  getch();
  endwin();
  return 0;
}
