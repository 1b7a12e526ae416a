// ncursesw as a peer renderer, for comparison only: it is given the same cell models
// as the game's renderer and its output to a tmux-256color terminal is counted.
#ifndef KUBO_BENCH_NCURSES_PEER_H_
#define KUBO_BENCH_NCURSES_PEER_H_

#include <cstdint>
#include <cstdio>

#include "terminal/screen.h"

struct screen;  // ncurses's SCREEN

namespace kubo::bench {

class NcursesPeer {
 public:
  // A fresh ncurses screen for `terminal_type` writing into a temporary file.
  explicit NcursesPeer(const char* terminal_type);
  ~NcursesPeer();
  NcursesPeer(const NcursesPeer&) = delete;
  NcursesPeer& operator=(const NcursesPeer&) = delete;

  // Writes the whole model into ncurses's screen and updates the terminal; returns
  // the bytes ncurses wrote.
  uint64_t Present(const Screen& model);

  // Makes the next update clear the terminal and paint every cell.
  void Invalidate();

  // Ends ncurses's screen as a program's way out does (endwin); returns its bytes.
  uint64_t End();

  // The bytes so far.
  uint64_t bytes() const { return bytes_; }

 private:
  uint64_t WrittenSoFar() const;

  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  struct screen* screen_ = nullptr;
  uint64_t bytes_ = 0;
  bool ended_ = false;
};

}  // namespace kubo::bench

#endif  // KUBO_BENCH_NCURSES_PEER_H_
