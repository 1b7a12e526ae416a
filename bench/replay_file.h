// Writes a game's frames for bench/tmux_replay.py: for each frame the bytes the
// renderer sent and the screen it must show, cell by cell, cursor included.
#ifndef KUBO_BENCH_REPLAY_FILE_H_
#define KUBO_BENCH_REPLAY_FILE_H_

#include <string>
#include <vector>

#include "bench/play_terminal.h"

namespace kubo::bench {

// One record per frame: a line "FRAME index repaint cursor_row cursor_column size",
// the bytes, a line end, then 25 lines of 80 cells "codepoint,foreground,background"
// (hexadecimal code point; PC colours, the foreground "-" for a blank, which shows
// none, and the background "d" for a blank of the program's last frame, which shows the
// terminal's own). Returns false when the file cannot be written.
bool WriteReplayFile(const std::string& path, const std::vector<Frame>& frames,
                     const std::vector<std::string>& bytes);

}  // namespace kubo::bench

#endif  // KUBO_BENCH_REPLAY_FILE_H_
