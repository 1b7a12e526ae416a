// Writes a game's frames for a replay into a real terminal (bench/tmux_replay.py,
// web/test/support/xterm_headless_replay.js): for each frame the bytes the renderer
// sent and the screen it must show, cell by cell, cursor included.
#ifndef KUBO_TESTS_SUPPORT_REPLAY_FILE_H_
#define KUBO_TESTS_SUPPORT_REPLAY_FILE_H_

#include <string>
#include <vector>

#include "terminal/screen.h"

namespace kubo::testing {

// A frame as the replay needs it.
struct ReplayFrame {
  Screen screen;
  bool repaint = false;  // the terminal is garbled before it, and the frame must mend it
  bool last = false;     // the program's last frame: its blanks in the terminal's own colours
};

// One record per frame: a line "FRAME index repaint cursor_row cursor_column size",
// the bytes, a line end, then 25 lines of 80 cells "codepoint,foreground,background"
// (hexadecimal code point; PC colours, the foreground "-" for a blank, which shows
// none, and the background "d" for a blank of the program's last frame, which shows the
// terminal's own). Returns false when the file cannot be written.
bool WriteReplayFile(const std::string& path, const std::vector<ReplayFrame>& frames,
                     const std::vector<std::string>& bytes);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_REPLAY_FILE_H_
