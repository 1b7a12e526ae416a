// Renders the frames of replay files (tests/support/replay_file.h) with the renderer of
// the tree it is built from, and prints each frame's bytes on a terminal type, or the CPU
// time a frame takes. bench/compare_frames.sh builds it from two trees and compares
// them frame by frame. Built on its own, against the renderer's sources only, so that
// an older tree builds it too.
//
// Usage: frame_bytes TYPE FILE...          "FILE INDEX BYTES" for every frame
//        frame_bytes --time N TYPE FILE... the microseconds of CPU a frame takes, the
//                                          frames rendered N times over
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "terminal/cp437.h"
#include "terminal/renderer.h"
#include "terminal/screen.h"
#include "terminal/terminfo_caps.h"

namespace {

struct Frame {
  kubo::Screen screen;
  bool repaint = false;
  bool last = false;  // a blank's background "d": the program's last frame
};

std::vector<Frame> ReadFrames(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<Frame> frames;
  std::string header;
  while (std::getline(in, header)) {
    std::istringstream fields(header);
    std::string word;
    int index = 0, repaint = 0, row = 0, column = 0;
    std::size_t size = 0;
    fields >> word >> index >> repaint >> row >> column >> size;
    in.ignore(static_cast<std::streamsize>(size) + 1);
    Frame frame;
    frame.repaint = repaint != 0;
    for (int r = 1; r <= kubo::kScreenRows; ++r) {
      std::string line;
      std::getline(in, line);
      std::istringstream cells(line);
      for (int c = 1; c <= kubo::kScreenColumns; ++c) {
        std::string cell;
        cells >> cell;
        const std::size_t first = cell.find(',');
        const std::size_t second = cell.find(',', first + 1);
        const char32_t code = static_cast<char32_t>(std::stoul(cell.substr(0, first), nullptr, 16));
        const std::string foreground = cell.substr(first + 1, second - first - 1);
        const std::string background = cell.substr(second + 1);
        frame.last = frame.last || background == "d";
        kubo::Cell& at = frame.screen.At(r, c);
        at.character = code == U' ' ? ' ' : kubo::UnicodeToCp437(code).value_or('?');
        at.colours.foreground = foreground == "-" ? 7 : static_cast<uint8_t>(std::stoi(foreground));
        at.colours.background = background == "d" ? 0 : static_cast<uint8_t>(std::stoi(background));
      }
    }
    frame.screen.SetCursor(row, column);
    frames.push_back(frame);
  }
  return frames;
}

// The last frame as the renderer of the tree sends it: with RenderLast where it has
// one, otherwise as the exit sent it before, a repaint.
template <typename R>
std::string RenderLastFrame(R& renderer, const kubo::Screen& screen) {
  if constexpr (requires { renderer.RenderLast(screen); }) {
    return renderer.RenderLast(screen);
  } else {
    renderer.Invalidate();
    return renderer.Render(screen);
  }
}

std::vector<std::size_t> RenderAll(const kubo::TerminfoCaps& caps,
                                   const std::vector<Frame>& frames) {
  kubo::Renderer renderer(caps, /*utf8=*/true);
  renderer.SetBareLineFeed(true);
  renderer.SetExactWidth(true);
  std::vector<std::size_t> sizes;
  for (const Frame& frame : frames) {
    if (frame.repaint) renderer.Invalidate();
    sizes.push_back(frame.last ? RenderLastFrame(renderer, frame.screen).size()
                               : renderer.Render(frame.screen).size());
  }
  return sizes;
}

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  int times = 0;
  if (argc > 2 && std::string(argv[1]) == "--time") {
    times = std::stoi(argv[2]);
    arg = 3;
  }
  if (argc - arg < 2) {
    std::cerr << "usage: frame_bytes [--time N] TYPE FILE...\n";
    return 2;
  }
  const std::optional<kubo::TerminfoCaps> caps = kubo::TerminfoCaps::Load(argv[arg]);
  if (!caps) {
    std::cerr << "frame_bytes: terminfo has no " << argv[arg] << "\n";
    return 1;
  }
  for (int file = arg + 1; file < argc; ++file) {
    const std::vector<Frame> frames = ReadFrames(argv[file]);
    if (times > 0) {
      const double start = CpuSeconds();
      for (int i = 0; i < times; ++i) RenderAll(*caps, frames);
      std::cout << argv[file] << " cpu_us_per_frame "
                << (CpuSeconds() - start) * 1e6 / (static_cast<double>(times) * frames.size())
                << "\n";
      continue;
    }
    const std::vector<std::size_t> sizes = RenderAll(*caps, frames);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      std::cout << argv[file] << ' ' << i << ' ' << sizes[i] << "\n";
    }
  }
  return 0;
}
