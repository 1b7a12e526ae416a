// Both programs run on a pseudo-terminal of their own, by turns; a run's time is from
// the fork to the moment the last byte of the first frame has come. How many bytes
// that is, is found first by letting each program draw until it is quiet.
#include "bench/first_frame.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/game_file_names.h"
#include "support/temp_directory.h"
#include "terminal/cp437.h"

namespace kubo::bench {
namespace {

constexpr int kRuns = 41;  // of each program, by turns
constexpr const char* kTerminalType = "xterm-256color";
constexpr int kQuietMs = 300;  // no more bytes for this long: the program waits for a key

struct Program {
  std::vector<std::string> arguments;
  std::string directory;
};

// The microseconds from the fork until `wanted` bytes have come, and how many came (with
// `wanted` 0: all of them until the program was quiet).
struct Run {
  double microseconds = 0;
  std::size_t bytes = 0;
};

Run RunOnce(const Program& program, std::size_t wanted) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    throw std::runtime_error("first frame: no pseudo-terminal");
  }
  const std::string terminal = ptsname(master);
  struct winsize size {};
  size.ws_row = kScreenRows;
  size.ws_col = kScreenColumns;
  ioctl(master, TIOCSWINSZ, &size);
  std::vector<char*> argv;
  for (const std::string& argument : program.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("first frame: no fork");
  if (child == 0) {
    setsid();
    const int slave = open(terminal.c_str(), O_RDWR);
    if (slave < 0) _exit(127);
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    close(master);
    if (chdir(program.directory.c_str()) != 0) _exit(127);
    setenv("TERM", kTerminalType, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Run run;
  char buffer[4096];
  while (wanted == 0 || run.bytes < wanted) {
    struct pollfd input {
      master, POLLIN, 0
    };
    if (poll(&input, 1, wanted == 0 ? kQuietMs : 5000) <= 0) break;
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    run.bytes += static_cast<std::size_t>(got);
    run.microseconds =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(master);
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The screen's cells for the minimal program: 25 lines of 80 "codepoint,fg,bg".
void WriteCells(const std::string& path, const Screen& screen) {
  std::ofstream out(path);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      const unsigned code = cell.character == 0 ? 0x20u : Cp437ToUnicode(cell.character);
      out << (column > 1 ? " " : "") << std::hex << code << std::dec << ','
          << (cell.colours.foreground & 31) << ',' << (cell.colours.background & 7);
    }
    out << '\n';
  }
}

}  // namespace

double FirstFrameRatio(const Screen& title) {
  testing::TempDirectory directory;
  for (std::string_view name :
       {kConfigurationFileName, kUploadKeyFileName, kInstructionsFileName}) {
    std::ifstream in(std::string(KUBO_DATA_DIR) + "/" + std::string(name), std::ios::binary);
    directory.Write(std::string(name), std::string(std::istreambuf_iterator<char>(in), {}));
  }
  const std::string cells = directory.path() + "/title.cells";
  WriteCells(cells, title);
  // KUBO_BENCH_KUBOLAN times another build of the game (an older one, say) instead.
  const char* other = std::getenv("KUBO_BENCH_KUBOLAN");
  const Program game{
      {other != nullptr ? other : KUBO_BENCH_KUBOLAN, std::string(kConfigurationFileName)},
      directory.path()};
  const Program minimal{{KUBO_BENCH_MINIMAL_NCURSES, cells}, directory.path()};

  const std::size_t game_bytes = RunOnce(game, 0).bytes;
  const std::size_t minimal_bytes = RunOnce(minimal, 0).bytes;
  std::vector<double> game_times;
  std::vector<double> minimal_times;
  for (int i = 0; i < kRuns; ++i) {
    game_times.push_back(RunOnce(game, game_bytes).microseconds);
    minimal_times.push_back(RunOnce(minimal, minimal_bytes).microseconds);
  }
  const double game_median = Median(game_times);
  const double minimal_median = Median(minimal_times);
  const double ratio = game_median / minimal_median;
  std::printf(
      "first_frame_us: game %.0f us (%zu bytes), minimal ncurses %.0f us (%zu bytes); medians "
      "of %d runs each, by turns, TERM=%s\n",
      game_median, game_bytes, minimal_median, minimal_bytes, kRuns, kTerminalType);
  std::printf("first_frame_vs_minimal_ncurses: %.3f ratio (goal <= 1.05)%s\n", ratio,
              ratio <= 1.05 ? " ok" : " MISSED");
  return ratio;
}

}  // namespace kubo::bench
