// The benchmark program: counts the terminal output of the batches of play against
// their floors and against ncursesw, times the program per key press, and watches
// memory and stack over many games in one process, and times the file layer on a
// large save index. Prints one figure per line as
// "name: value unit", with its goal beside it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/file_figures.h"
#include "bench/frame_replay.h"
#include "bench/ncurses_peer.h"
#include "bench/painted_stack.h"
#include "bench/play_terminal.h"
#include "bench/scripted_play.h"
#include "terminal/renderer.h"
#include "terminal/terminfo_caps.h"

namespace kubo::bench {
namespace {

constexpr const char* kTerminalType = "tmux-256color";
constexpr int kManyGames = 10000;
constexpr std::size_t kStackBytes = 1 << 20;

// The capabilities of the terminal type, loaded once; the benchmark cannot run
// without them.
const TerminfoCaps& Caps() {
  static const TerminfoCaps caps = [] {
    std::optional<TerminfoCaps> loaded = TerminfoCaps::Load(kTerminalType);
    if (!loaded) {
      std::fprintf(stderr, "kubolan_bench: terminfo has no %s\n", kTerminalType);
      std::exit(1);
    }
    return *loaded;
  }();
  return caps;
}

// Prints a figure with its goal: "name: value unit (goal ...)", then whether it is met.
void Figure(const char* name, double value, const char* unit, const char* goal,
            std::optional<bool> met) {
  std::printf("%s: %.2f %s (%s)%s\n", name, value, unit, goal,
              !met   ? ""
              : *met ? " ok"
                     : " MISSED");
}

// Prints what a kind of batch costs on average, beside its floor and ncurses.
void Detail(const char* name, const FrameCost& cost, int batches) {
  std::printf(
      "%s: %.1f bytes (floor %.1f, ncurses %.1f, runs of changed cells %.1f; average of %d)\n",
      name, static_cast<double>(cost.renderer) / batches, static_cast<double>(cost.floor) / batches,
      static_cast<double>(cost.ncurses) / batches, static_cast<double>(cost.runs) / batches,
      batches);
}

// a / b, or 0 when b is 0.
double Ratio(uint64_t a, uint64_t b) { return b == 0 ? 0 : static_cast<double>(a) / b; }

// Whether the frame has one of the labels.
bool Labelled(const Frame& frame, std::initializer_list<const char*> labels) {
  for (const char* label : labels) {
    if (frame.label == label) return true;
  }
  return false;
}

// How many frames have the label.
int CountLabelled(const std::vector<Frame>& frames, const char* label) {
  int count = 0;
  for (const Frame& frame : frames) count += frame.label == label ? 1 : 0;
  return count;
}

// The byte counts of the batches of play and of a whole game.
void ByteFigures() {
  // One game with a frame after every step: each batch of play on its own.
  std::vector<Frame> steps;
  PlayOptions per_step;
  per_step.frame_per_step = true;
  per_step.log = &steps;
  PlayGames(per_step);
  const std::vector<FrameCost> step_costs = ReplayFrames(steps, Caps(), kTerminalType);
  const auto sum = [&](std::initializer_list<const char*> labels) {
    return SumOf(steps, step_costs, [&](const Frame& frame) { return Labelled(frame, labels); });
  };

  // The board comes after the sign-in screen, which the terminal still shows.
  FrameCost board;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].label == "board") {
      board = step_costs[i];
      break;
    }
  }
  const FrameCost roll = sum({"roll"});
  const FrameCost prompt = sum({"prompt"});
  const FrameCost score = sum({"score"});
  const FrameCost turn = sum({"roll", "prompt", "score"});
  const FrameCost repaint = sum({"s_repaint"});
  const FrameCost unchanged = sum({"unchanged_redraw"});
  const FrameCost refusal = sum({"refusal", "refusal_clearing"});
  const int turns = CountLabelled(steps, "score");

  Detail("bytes_first_board", board, 1);
  Detail("bytes_roll", roll, CountLabelled(steps, "roll"));
  Detail("bytes_prompt", prompt, CountLabelled(steps, "prompt"));
  Detail("bytes_score", score, turns);
  Detail("bytes_turn", turn, turns);
  Detail("bytes_s_repaint", repaint, 1);
  Detail("bytes_refusal_and_clearing", refusal, 1);

  // The same game as the program sends it: a frame whenever it waits.
  std::vector<Frame> natural;
  PlayOptions as_sent;
  as_sent.log = &natural;
  PlayGames(as_sent);
  const std::vector<FrameCost> natural_costs = ReplayFrames(natural, Caps(), kTerminalType);
  // The game runs from the first frame that shows the board to the notice at its end.
  bool in_game = false;
  const FrameCost game = SumOf(natural, natural_costs, [&](const Frame& frame) {
    if (frame.label == "after_game") {
      in_game = false;
    } else if (frame.label != "outside") {
      in_game = true;
    }
    return in_game;
  });
  std::printf("bytes_game: %llu bytes (floor %llu, ncurses %llu; %d turns)\n",
              static_cast<unsigned long long>(game.renderer),
              static_cast<unsigned long long>(game.floor),
              static_cast<unsigned long long>(game.ncurses), turns);

  const double turn_ratio = Ratio(turn.renderer, turn.floor);
  Figure("bytes_turn_to_floor", turn_ratio, "ratio", "goal <= 1.5", turn_ratio <= 1.5);
  const double board_ratio = Ratio(board.renderer, board.floor);
  Figure("bytes_first_board_to_floor", board_ratio, "ratio", "goal <= 1.15", board_ratio <= 1.15);
  const double game_ratio = Ratio(game.renderer, game.floor);
  Figure("bytes_game_to_floor", game_ratio, "ratio", "goal <= 1.5", game_ratio <= 1.5);
  const double peer_ratio = Ratio(turn.renderer, turn.ncurses);
  Figure("bytes_turn_vs_ncurses", peer_ratio, "ratio", "goal <= 0.5", peer_ratio <= 0.5);
  Figure("bytes_unchanged_redraw", static_cast<double>(unchanged.renderer), "bytes", "goal 0",
         unchanged.renderer == 0);
  const double repaint_ratio = Ratio(repaint.renderer, repaint.floor);
  Figure("bytes_s_repaint_to_floor", repaint_ratio, "ratio", "goal <= 1.15", repaint_ratio <= 1.15);
  Figure("bytes_refusal_to_floor", Ratio(refusal.renderer, refusal.floor), "ratio", "no goal",
         std::nullopt);
}

// A whole scripted run of one game with the renderer into a counted stream.
void BM_GameWithRenderer(benchmark::State& state) {
  uint64_t keys = 0;
  for (auto _ : state) {
    Renderer renderer(Caps(), /*utf8=*/true);
    PlayOptions options;
    options.renderer = &renderer;
    const PlayTotals totals = PlayGames(options);
    benchmark::DoNotOptimize(totals.bytes);
    keys = totals.keys;
  }
  state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_GameWithRenderer)->Unit(benchmark::kMicrosecond);

// The frames of one game as the program sends them, for the renderers' own CPU time.
const std::vector<Frame>& GameFrames() {
  static const std::vector<Frame> frames = [] {
    std::vector<Frame> log;
    PlayOptions options;
    options.log = &log;
    PlayGames(options);
    return log;
  }();
  return frames;
}

// Every frame of a game through the game's renderer.
void BM_RendererFrames(benchmark::State& state) {
  Renderer renderer(Caps(), /*utf8=*/true);
  for (auto _ : state) {
    for (const Frame& frame : GameFrames()) {
      if (frame.repaint) renderer.Invalidate();
      benchmark::DoNotOptimize(renderer.Render(frame.screen));
    }
  }
  state.counters["frames"] = static_cast<double>(GameFrames().size());
}
BENCHMARK(BM_RendererFrames)->Unit(benchmark::kMicrosecond);

// The same frames through ncursesw.
void BM_NcursesFrames(benchmark::State& state) {
  NcursesPeer peer(kTerminalType);
  for (auto _ : state) {
    for (const Frame& frame : GameFrames()) {
      if (frame.repaint) peer.Invalidate();
      benchmark::DoNotOptimize(peer.Present(frame.screen));
    }
  }
  state.counters["frames"] = static_cast<double>(GameFrames().size());
}
BENCHMARK(BM_NcursesFrames)->Unit(benchmark::kMicrosecond);

// Keeps the benchmark runs for the figures instead of printing a table.
class KeepingReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) runs_.push_back(run);
  }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  std::vector<Run> runs_;
};

// Runs the timed benchmarks and prints the CPU figures.
void CpuFigures() {
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& run : reporter.runs()) {
    const std::string& name = run.run_name.function_name;
    if (name == "BM_GameWithRenderer") {
      Figure("cpu_us_per_key", run.GetAdjustedCPUTime() / run.counters.at("keys"), "us",
             "advisory, no goal", std::nullopt);
    } else if (name == "BM_RendererFrames") {
      Figure("cpu_us_per_frame_renderer", run.GetAdjustedCPUTime() / run.counters.at("frames"),
             "us", "advisory, no goal", std::nullopt);
    } else if (name == "BM_NcursesFrames") {
      Figure("cpu_us_per_frame_ncurses", run.GetAdjustedCPUTime() / run.counters.at("frames"), "us",
             "advisory, no goal", std::nullopt);
    }
  }
}

// Many games in one process on a painted stack: memory and stack after the first
// game and after the last.
void GrowthFigures(int games) {
  PaintedStack stack(kStackBytes);
  long rss_first = 0;
  long rss_last = 0;
  std::size_t stack_first = 0;
  std::size_t stack_last = 0;
  stack.Run([&] {
    // On the heap, so that the stack figures are the program's own.
    auto renderer = std::make_unique<Renderer>(Caps(), /*utf8=*/true);
    PlayOptions options;
    options.games = games;
    options.renderer = renderer.get();
    options.after_game = [&](int done) {
      if (done == 1) {
        rss_first = ResidentKib();
        stack_first = stack.DeepestUse();
      }
      if (done == games) {
        rss_last = ResidentKib();
        stack_last = stack.DeepestUse();
      }
    };
    PlayGames(options);
  });
  std::printf("rss_after_games: %ld KiB after 1 game, %ld KiB after %d\n", rss_first, rss_last,
              games);
  std::printf("stack_after_games: %zu bytes after 1 game, %zu bytes after %d\n", stack_first,
              stack_last, games);
  const double rss_growth = 100.0 * (rss_last - rss_first) / static_cast<double>(rss_first);
  const double stack_growth =
      100.0 * (static_cast<double>(stack_last) - stack_first) / static_cast<double>(stack_first);
  const std::string rss_name = "rss_growth_" + std::to_string(games) + "_games_pct";
  const std::string stack_name = "stack_growth_" + std::to_string(games) + "_games_pct";
  Figure(rss_name.c_str(), rss_growth, "%", "goal < 1", rss_growth < 1);
  Figure(stack_name.c_str(), stack_growth, "%", "goal < 1", stack_growth < 1);
}

}  // namespace
}  // namespace kubo::bench

int main(int argc, char** argv) {
  // `make bench-large`: the save on an index of a million entries alone.
  if (argc > 1 && std::string_view(argv[1]) == "--large") {
    kubo::bench::LargeFileFigures();
    std::fflush(stdout);
    return 0;
  }
  // The terminal type the figures are for, whatever the shell has.
  setenv("TERM", kubo::bench::kTerminalType, 1);
  benchmark::Initialize(&argc, argv);
  int games = kubo::bench::kManyGames;
  if (const char* wanted = std::getenv("KUBO_BENCH_GAMES")) games = std::atoi(wanted);
  kubo::bench::ByteFigures();
  kubo::bench::CpuFigures();
  kubo::bench::FileFigures();
  if (games > 0) kubo::bench::GrowthFigures(games);
  std::fflush(stdout);
  return 0;
}
