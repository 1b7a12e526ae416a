// The benchmark program: counts the terminal output of the batches of play and of the
// whole session with its way out against their floors and against ncursesw on
// tmux-256color and xterm-256color (and xterm-256color on a terminal that answers as
// the page's xterm.js), replays every frame into a model of each terminal type, into
// tmux and into xterm.js, times the first frame against a minimal
// ncurses program, times the program per key press, watches memory and stack over many
// games in one process, and times the file layer on a large save index. Prints one
// figure per line as "name: value unit", with its goal beside it, and at the end the
// table of goals, every one measured in this run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/file_figures.h"
#include "bench/first_frame.h"
#include "bench/frame_replay.h"
#include "bench/ncurses_peer.h"
#include "bench/painted_stack.h"
#include "bench/play_terminal.h"
#include "bench/scripted_play.h"
#include "support/replay_file.h"
#include "support/temp_directory.h"
#include "terminal/renderer.h"
#include "terminal/terminfo_caps.h"

namespace kubo::bench {
namespace {

// The terminal types of the byte figures: without bce, ech and rep, and with them.
constexpr const char* kTmux = "tmux-256color";
constexpr const char* kXterm = "xterm-256color";
// The other types every frame is replayed on in the terminal model.
constexpr const char* kModelTypes[] = {"tmux-256color", "xterm-256color", "screen", "linux",
                                       "vt100",         "vt220",          "xterm"};
constexpr int kManyGames = 10000;
constexpr std::size_t kStackBytes = 1 << 20;

// The capabilities of a terminal type, loaded once; the benchmark cannot run without
// them.
const TerminfoCaps& Caps(const char* type) {
  static std::map<std::string, TerminfoCaps> loaded;
  auto found = loaded.find(type);
  if (found == loaded.end()) {
    std::optional<TerminfoCaps> caps = TerminfoCaps::Load(type);
    if (!caps) {
      std::fprintf(stderr, "kubolan_bench: terminfo has no %s\n", type);
      std::exit(1);
    }
    found = loaded.emplace(type, *caps).first;
  }
  return found->second;
}

// Prints a figure with its goal: "name: value unit (goal ...)", then whether it is met.
void Figure(const std::string& name, double value, const char* unit, const char* goal,
            std::optional<bool> met) {
  std::printf("%s: %.2f %s (%s)%s\n", name.c_str(), value, unit, goal,
              !met   ? ""
              : *met ? " ok"
                     : " MISSED");
}

// The goals of the renderer, each with the figure measured for it in this run.
class GoalTable {
 public:
  void Add(std::string goal, std::string value, bool met) {
    rows_.push_back(Row{std::move(goal), std::move(value), met});
  }
  void Print() const {
    std::printf("\ngoals (every figure measured in this run):\n");
    for (const Row& row : rows_) {
      std::printf("  %-60s %12s  %s\n", row.goal.c_str(), row.value.c_str(),
                  row.met ? "ok" : "MISSED");
    }
  }

 private:
  struct Row {
    std::string goal;
    std::string value;
    bool met;
  };
  std::vector<Row> rows_;
};

std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Prints what a kind of frame costs on average, beside its floor and ncurses.
void Detail(const std::string& name, const FrameCost& cost, int frames, const char* note = "") {
  if (frames == 0) return;
  std::printf(
      "%s: %.1f bytes (floor %.1f, ncurses %.1f, runs of changed cells %.1f; average of %d%s)\n",
      name.c_str(), static_cast<double>(cost.renderer) / frames,
      static_cast<double>(cost.floor) / frames, static_cast<double>(cost.ncurses) / frames,
      static_cast<double>(cost.runs) / frames, frames, note);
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

// The first frame with the label, or nothing.
FrameCost FirstLabelled(const std::vector<Frame>& frames, const std::vector<FrameCost>& costs,
                        const char* label) {
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].label == label) return costs[i];
  }
  return FrameCost{};
}

// The frames of one game: one after every step of play, and as the program sends them
// (a frame whenever it waits).
struct GameLogs {
  std::vector<Frame> steps;
  std::vector<Frame> natural;
};

const GameLogs& Logs() {
  static const GameLogs logs = [] {
    GameLogs made;
    PlayOptions per_step;
    per_step.frame_per_step = true;
    per_step.log = &made.steps;
    PlayGames(per_step);
    PlayOptions as_sent;
    as_sent.log = &made.natural;
    PlayGames(as_sent);
    return made;
  }();
  return logs;
}

// The whole turns of a game as sent: from the frame after one turn's first prompt to the
// next turn's first prompt, which carries the score, the dice blanked and the new roll
// with it; the last turn runs to the end of the game. Turns with a repaint in them are
// left out (the repaint has a figure of its own). Returns the sum and the count.
std::pair<FrameCost, int> WholeTurns(const std::vector<Frame>& frames,
                                     const std::vector<FrameCost>& costs) {
  FrameCost sum;
  int turns = 0;
  FrameCost turn;
  bool in_turn = false;
  bool repainted = false;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& frame = frames[i];
    const bool ends = frame.label == "prompt" || frame.label == "after_game";
    if (in_turn) {
      turn += costs[i];
      repainted |= frame.repaint;
      if (ends) {
        if (!repainted) {
          sum += turn;
          ++turns;
        }
        in_turn = false;
      }
    }
    if (frame.label == "prompt") {
      in_turn = true;
      turn = FrameCost{};
      repainted = false;
    }
    if (frame.label == "after_game") break;
  }
  return {sum, turns};
}

// The game runs from the first frame that shows the board to the notice at its end.
FrameCost GameCost(const std::vector<Frame>& frames, const std::vector<FrameCost>& costs) {
  bool in_game = false;
  return SumOf(frames, costs, [&](const Frame& frame) {
    if (frame.label == "after_game") {
      in_game = false;
    } else if (frame.label != "outside") {
      in_game = true;
    }
    return in_game;
  });
}

// Writes the frames and what the renderer sent for each, for a replay in a real
// terminal.
void WriteFrames(const std::string& path, const std::vector<Frame>& frames,
                 const std::vector<std::string>& bytes) {
  std::vector<testing::ReplayFrame> replay;
  replay.reserve(frames.size());
  for (const Frame& frame : frames) replay.push_back({frame.screen, frame.repaint, frame.last});
  if (!testing::WriteReplayFile(path, replay, bytes)) {
    std::fprintf(stderr, "kubolan_bench: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// The bytes of the whole session, the renderer's and ncurses's: every frame, and what
// each sends before the first and after the last.
std::pair<uint64_t, uint64_t> SessionBytes(const Replay& replay) {
  uint64_t session = replay.start_bytes + replay.leave_bytes;
  uint64_t ncurses = replay.ncurses_end_bytes;
  for (const FrameCost& cost : replay.costs) {
    session += cost.renderer;
    ncurses += cost.ncurses;
  }
  return {session, ncurses};
}

// The whole session, every byte from the game's start to the shell's prompt (the
// keypad mode, the title, the sign-in, the game, the screens after it, the exit frame
// and what gives the terminal back), beside ncurses fed the same screens and ended
// with endwin; and the exit alone: the last frame and what gives the terminal back.
void SessionFigures(const char* type, const std::string& prefix, const std::vector<Frame>& frames,
                    const Replay& replay, GoalTable& goals) {
  const auto [session, ncurses] = SessionBytes(replay);
  const uint64_t exit = (frames.empty() || !frames.back().last ? 0 : replay.costs.back().renderer) +
                        replay.leave_bytes;
  const bool xterm = type == std::string(kXterm);
  const double ratio = Ratio(session, ncurses);
  const double goal = xterm ? 0.42 : 0.45;
  std::printf("%sbytes_session: %llu bytes (ncurses %llu; %zu frames, then the way out)\n",
              prefix.c_str(), static_cast<unsigned long long>(session),
              static_cast<unsigned long long>(ncurses), frames.size());
  Figure(prefix + "bytes_session_vs_ncurses", ratio, "ratio",
         xterm ? "goal <= 0.42" : "goal <= 0.45", ratio <= goal);
  Figure(prefix + "bytes_exit", static_cast<double>(exit), "bytes", "goal <= 60", exit <= 60);
  goals.Add(
      std::string("whole session vs ncurses, ") + type + (xterm ? " (<= 0.42)" : " (<= 0.45)"),
      Formatted("%.3f", ratio), ratio <= goal);
  goals.Add(std::string("exit, ") + type + " (<= 60 B)",
            Formatted("%.0f B", static_cast<double>(exit)), exit <= 60);
}

// Where the frames of a terminal type go for the tmux replay.
std::string ReplayPath(const std::string& directory, const char* type) {
  return directory + "/frames-" + type + ".txt";
}

// The byte figures of one terminal type, beside ncurses fed the same screens; the goal
// figures go to `goals`, the frames as sent to a file for the tmux replay.
void ByteFigures(const char* type, const std::string& replay_directory, GoalTable& goals) {
  const GameLogs& logs = Logs();
  std::printf("\n== %s%s\n", type,
              Caps(type).background_erase ? " (bce, ech, rep)" : " (no bce, ech or rep)");
  const Replay steps = ReplayFrames(logs.steps, Caps(type), type);
  const Replay natural = ReplayFrames(logs.natural, Caps(type), type);
  const auto sum = [&](std::initializer_list<const char*> labels) {
    return SumOf(logs.steps, steps.costs,
                 [&](const Frame& frame) { return Labelled(frame, labels); });
  };
  const std::string prefix = type == std::string(kTmux) ? "tmux_" : "xterm_";

  // The title is the first frame, to a fresh terminal.
  const FrameCost title = natural.costs.front();
  // The board comes after the sign-in screen, which the terminal still shows.
  const FrameCost board = FirstLabelled(logs.steps, steps.costs, "board");
  const FrameCost roll = sum({"roll"});
  const FrameCost prompt = sum({"prompt"});
  const FrameCost score = sum({"score"});
  const FrameCost parts = sum({"roll", "prompt", "score"});
  const FrameCost repaint = sum({"s_repaint"});
  const FrameCost unchanged = sum({"unchanged_redraw"});
  const FrameCost refusal = sum({"refusal", "refusal_clearing"});
  const int scores = CountLabelled(logs.steps, "score");
  const auto [whole_turns, turns] = WholeTurns(logs.natural, natural.costs);
  const FrameCost game = GameCost(logs.natural, natural.costs);

  Detail(prefix + "bytes_title", title, 1);
  Detail(prefix + "bytes_first_board", board, 1);
  // The roll, the prompt and the score are frames of the game cut after every step:
  // the game never sends them on their own.
  const char* synthetic = "; synthetic, cut after each step";
  Detail(prefix + "bytes_roll", roll, CountLabelled(logs.steps, "roll"), synthetic);
  Detail(prefix + "bytes_prompt", prompt, CountLabelled(logs.steps, "prompt"), synthetic);
  Detail(prefix + "bytes_score", score, scores, synthetic);
  Detail(prefix + "bytes_roll_prompt_score", parts, scores, synthetic);
  Detail(prefix + "bytes_whole_turn", whole_turns, turns);
  Detail(prefix + "bytes_s_repaint", repaint, 1);
  Detail(prefix + "bytes_refusal_and_clearing", refusal, 1);
  std::printf("%sbytes_game: %llu bytes (floor %llu, ncurses %llu; %d turns)\n", prefix.c_str(),
              static_cast<unsigned long long>(game.renderer),
              static_cast<unsigned long long>(game.floor),
              static_cast<unsigned long long>(game.ncurses), scores);

  // Floor ratios are reported, not goals: no encoder reaches a byte per cursor move.
  Figure(prefix + "bytes_title_to_floor", Ratio(title.renderer, title.floor), "ratio", "no goal",
         std::nullopt);
  Figure(prefix + "bytes_first_board_to_floor", Ratio(board.renderer, board.floor), "ratio",
         "no goal", std::nullopt);
  Figure(prefix + "bytes_roll_prompt_score_to_floor", Ratio(parts.renderer, parts.floor), "ratio",
         "no goal, synthetic", std::nullopt);
  Figure(prefix + "bytes_whole_turn_to_floor", Ratio(whole_turns.renderer, whole_turns.floor),
         "ratio", "no goal", std::nullopt);
  Figure(prefix + "bytes_game_to_floor", Ratio(game.renderer, game.floor), "ratio", "no goal",
         std::nullopt);
  Figure(prefix + "bytes_s_repaint_to_floor", Ratio(repaint.renderer, repaint.floor), "ratio",
         "no goal", std::nullopt);
  Figure(prefix + "bytes_refusal_to_floor", Ratio(refusal.renderer, refusal.floor), "ratio",
         "no goal", std::nullopt);
  Figure(prefix + "bytes_whole_turn_vs_ncurses", Ratio(whole_turns.renderer, whole_turns.ncurses),
         "ratio", "no goal", std::nullopt);

  const double game_ratio = Ratio(game.renderer, game.ncurses);
  const bool xterm = type == std::string(kXterm);
  const double game_goal = xterm ? 0.42 : 0.45;
  Figure(prefix + "bytes_game_vs_ncurses", game_ratio, "ratio",
         xterm ? "goal <= 0.42" : "goal <= 0.45", game_ratio <= game_goal);
  goals.Add(std::string("whole game vs ncurses, ") + type + (xterm ? " (<= 0.42)" : " (<= 0.45)"),
            Formatted("%.3f", game_ratio), game_ratio <= game_goal);
  if (!xterm) {
    goals.Add("whole game, tmux-256color (<= 20,318 B)",
              Formatted("%.0f B", static_cast<double>(game.renderer)), game.renderer <= 20318);
  }
  SessionFigures(type, prefix, logs.natural, natural, goals);
  if (xterm) {
    const double turn_ratio = Ratio(whole_turns.renderer, whole_turns.ncurses);
    goals.Add("whole turn vs ncurses, xterm-256color (<= 0.40)", Formatted("%.3f", turn_ratio),
              turn_ratio <= 0.40);
    goals.Add("title first frame, xterm-256color (<= 300 B)",
              Formatted("%.0f B", static_cast<double>(title.renderer)), title.renderer <= 300);
    goals.Add("S repaint, xterm-256color (<= 3,000 B)",
              Formatted("%.0f B", static_cast<double>(repaint.renderer)), repaint.renderer <= 3000);
  }
  Figure(prefix + "bytes_unchanged_redraw", static_cast<double>(unchanged.renderer), "bytes",
         "goal 0", unchanged.renderer == 0);
  goals.Add(std::string("redraw with nothing changed, ") + type + " (0 B)",
            Formatted("%.0f B", static_cast<double>(unchanged.renderer)), unchanged.renderer == 0);

  // Cell for cell in the terminal model, both logs.
  const std::string fault = !steps.model_fault.empty() ? steps.model_fault : natural.model_fault;
  std::printf("%smodel_replay: %zu frames %s\n", prefix.c_str(),
              logs.steps.size() + logs.natural.size(),
              fault.empty() ? "cell for cell, cursor included" : ("FAILED: " + fault).c_str());
  goals.Add(std::string("every frame cell for cell in the model, ") + type,
            fault.empty() ? "all" : "NOT ALL", fault.empty());

  WriteFrames(ReplayPath(replay_directory, type), logs.natural, natural.bytes);
  // The frames after every step too, for bench/compare_frames.sh.
  WriteFrames(replay_directory + "/steps-" + type + ".txt", logs.steps, steps.bytes);
  // KUBO_BENCH_LIST_FRAMES=1 lists every frame as sent: its bytes, floor and ncurses's.
  if (std::getenv("KUBO_BENCH_LIST_FRAMES") != nullptr) {
    for (std::size_t i = 0; i < logs.natural.size(); ++i) {
      std::printf("frame %s %zu %s %llu %llu %llu\n", type, i, logs.natural[i].label.c_str(),
                  (unsigned long long)natural.costs[i].renderer,
                  (unsigned long long)natural.costs[i].floor,
                  (unsigned long long)natural.costs[i].ncurses);
    }
  }
}

// The game on xterm-256color in a terminal that answers as the page's xterm.js does:
// from the frame after the title on, its repeat takes the blocks too.
void XtermJsFigures(const std::string& replay_directory, GoalTable& goals) {
  const GameLogs& logs = Logs();
  std::printf("\n== xterm-256color answering as xterm.js (bce, ech, rep of any character)\n");
  const Replay natural = ReplayFrames(logs.natural, Caps(kXterm), kXterm, true);
  const Replay steps = ReplayFrames(logs.steps, Caps(kXterm), kXterm, true);
  const FrameCost game = GameCost(logs.natural, natural.costs);
  const FrameCost board = FirstLabelled(logs.steps, steps.costs, "board");
  const FrameCost repaint =
      SumOf(logs.steps, steps.costs, [](const Frame& frame) { return frame.label == "s_repaint"; });
  Detail("xtermjs_bytes_first_board", board, 1);
  Detail("xtermjs_bytes_s_repaint", repaint, 1);
  std::printf("xtermjs_bytes_game: %llu bytes (floor %llu, ncurses %llu)\n",
              static_cast<unsigned long long>(game.renderer),
              static_cast<unsigned long long>(game.floor),
              static_cast<unsigned long long>(game.ncurses));
  Figure("xtermjs_bytes_game_to_floor", Ratio(game.renderer, game.floor), "ratio", "no goal",
         std::nullopt);
  const double ratio = Ratio(game.renderer, game.ncurses);
  Figure("xtermjs_bytes_game_vs_ncurses", ratio, "ratio", "goal <= 0.40", ratio <= 0.40);
  goals.Add("whole game vs ncurses, xterm.js profile (<= 0.40)", Formatted("%.3f", ratio),
            ratio <= 0.40);
  const auto [session, ncurses] = SessionBytes(natural);
  std::printf("xtermjs_bytes_session: %llu bytes (ncurses %llu; the question included)\n",
              static_cast<unsigned long long>(session), static_cast<unsigned long long>(ncurses));
  Figure("xtermjs_bytes_session_vs_ncurses", Ratio(session, ncurses), "ratio", "no goal",
         std::nullopt);
  const std::string fault = !steps.model_fault.empty() ? steps.model_fault : natural.model_fault;
  std::printf("xtermjs_model_replay: %zu frames %s\n", logs.steps.size() + logs.natural.size(),
              fault.empty() ? "cell for cell, cursor included" : ("FAILED: " + fault).c_str());
  goals.Add("every frame cell for cell in the model, xterm.js profile",
            fault.empty() ? "all" : "NOT ALL", fault.empty());
  WriteFrames(replay_directory + "/frames-xtermjs.txt", logs.natural, natural.bytes);
  WriteFrames(replay_directory + "/steps-xtermjs.txt", logs.steps, steps.bytes);
}

// Runs a replay command and prints what it says; whether every frame showed.
bool RunReplay(const std::string& command) {
  std::fflush(stdout);
  std::FILE* replay = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  char buffer[512];
  while (replay != nullptr && std::fgets(buffer, sizeof buffer, replay) != nullptr) {
    output += buffer;
  }
  const int status = replay == nullptr ? -1 : pclose(replay);
  std::printf("%s", output.empty() ? "replay: could not run\n" : output.c_str());
  return status == 0;
}

// Every frame of both games, on both terminal types and on the xterm.js profile,
// replayed into xterm.js itself (@xterm/headless, the page's release).
void HeadlessReplays(const std::string& replay_directory, GoalTable& goals) {
  std::string command =
      std::string("node '") + KUBO_BENCH_SOURCE_DIR + "/web/test/support/xterm_headless_replay.js'";
  for (const char* name : {"frames-tmux-256color", "frames-xterm-256color", "frames-xtermjs",
                           "steps-tmux-256color", "steps-xterm-256color", "steps-xtermjs"}) {
    command += " '" + replay_directory + "/" + name + ".txt'";
  }
  const bool all = RunReplay(command);
  goals.Add("every frame cell for cell in headless xterm.js, 3 profiles", all ? "all" : "NOT ALL",
            all);
}

// Every frame of the game as sent, replayed into tmux by bench/tmux_replay.py; the
// frames of xterm-256color, whose erases tmux keeps but does not capture, are read
// through a client attached to the pane.
void TmuxReplays(const std::string& replay_directory, GoalTable& goals) {
  std::printf("\n");
  for (const char* type : {kTmux, kXterm}) {
    const bool all =
        RunReplay(std::string("python3 '") + KUBO_BENCH_SOURCE_DIR + "/bench/tmux_replay.py' " +
                  (type == std::string(kXterm) ? "--view " : "") + "'" +
                  ReplayPath(replay_directory, type) + "'");
    goals.Add(std::string("every frame cell for cell in tmux, ") + type, all ? "all" : "NOT ALL",
              all);
  }
}

// Every frame of both logs replayed on more terminal types, in UTF-8 and without.
void ModelFigures(GoalTable& goals) {
  const GameLogs& logs = Logs();
  int replays = 0;
  std::string fault;
  for (const char* type : kModelTypes) {
    for (const bool utf8 : {true, false}) {
      for (const std::vector<Frame>* frames : {&logs.steps, &logs.natural}) {
        const std::string found = ModelReplay(*frames, Caps(type), utf8);
        ++replays;
        if (fault.empty() && !found.empty()) {
          fault = std::string(type) + (utf8 ? " UTF-8 " : " C ") + found;
        }
      }
    }
  }
  std::printf(
      "\nmodel_replay_all_types: %d replays of %zu and %zu frames on %zu terminal types, "
      "UTF-8 and C: %s\n",
      replays, logs.steps.size(), logs.natural.size(), std::size(kModelTypes),
      fault.empty() ? "cell for cell" : ("FAILED: " + fault).c_str());
  goals.Add("every frame cell for cell in the model, 7 types, UTF-8 and C",
            fault.empty() ? "all" : "NOT ALL", fault.empty());
}

// A whole scripted run of one game with the renderer into a counted stream.
void BM_GameWithRenderer(benchmark::State& state) {
  uint64_t keys = 0;
  for (auto _ : state) {
    Renderer renderer(Caps(kTmux), /*utf8=*/true);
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
const std::vector<Frame>& GameFrames() { return Logs().natural; }

// Every frame of a game through the game's renderer.
void BM_RendererFrames(benchmark::State& state) {
  Renderer renderer(Caps(kTmux), /*utf8=*/true);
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
  NcursesPeer peer(kTmux);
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

// Runs the timed benchmarks, each several times and the runs of all of them by turns
// in a random order, and prints the CPU figures: the medians of the runs.
void CpuFigures(GoalTable& goals) {
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double renderer = 0;
  double ncurses = 0;
  for (const auto& run : reporter.runs()) {
    if (run.run_type != benchmark::BenchmarkReporter::Run::RT_Aggregate ||
        run.aggregate_name != "median") {
      continue;
    }
    const std::string& name = run.run_name.function_name;
    if (name == "BM_GameWithRenderer") {
      Figure("cpu_us_per_key", run.GetAdjustedCPUTime() / run.counters.at("keys"), "us",
             "advisory, no goal; median", std::nullopt);
    } else if (name == "BM_RendererFrames") {
      renderer = run.GetAdjustedCPUTime() / run.counters.at("frames");
      Figure("cpu_us_per_frame_renderer", renderer, "us", "median", std::nullopt);
    } else if (name == "BM_NcursesFrames") {
      ncurses = run.GetAdjustedCPUTime() / run.counters.at("frames");
      Figure("cpu_us_per_frame_ncurses", ncurses, "us", "median", std::nullopt);
    }
  }
  if (renderer > 0 && ncurses > 0) {
    const double ratio = renderer / ncurses;
    Figure("cpu_per_frame_renderer_vs_ncurses", ratio, "ratio", "goal <= 0.35", ratio <= 0.35);
    goals.Add("CPU per frame, renderer vs ncurses, medians (<= 0.35)", Formatted("%.3f", ratio),
              ratio <= 0.35);
  }
}

// Many games in one process on a painted stack: memory and stack after the first
// game and after the last.
void GrowthFigures(int games, GoalTable& goals) {
  PaintedStack stack(kStackBytes);
  long rss_first = 0;
  long rss_last = 0;
  std::size_t stack_first = 0;
  std::size_t stack_last = 0;
  stack.Run([&] {
    // On the heap, so that the stack figures are the program's own.
    auto renderer = std::make_unique<Renderer>(Caps(kTmux), /*utf8=*/true);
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
  Figure(rss_name, rss_growth, "%", "goal < 1", rss_growth < 1);
  Figure(stack_name, stack_growth, "%", "goal < 1", stack_growth < 1);
  goals.Add("memory growth over " + std::to_string(games) + " games (< 1%)",
            Formatted("%.2f %%", rss_growth), rss_growth < 1);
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
  // The terminal type of the CPU figures, whatever the shell has.
  setenv("TERM", kubo::bench::kTmux, 1);
  // The CPU figures are medians of runs taken by turns.
  std::vector<char*> arguments(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9";
  std::string by_turns = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  arguments.insert(arguments.begin() + 1, {repetitions.data(), by_turns.data(), aggregates.data()});
  argc = static_cast<int>(arguments.size());
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
  int games = kubo::bench::kManyGames;
  if (const char* wanted = std::getenv("KUBO_BENCH_GAMES")) games = std::atoi(wanted);
  // Every entry is read before any ncurses screen exists.
  for (const char* type : kubo::bench::kModelTypes) kubo::bench::Caps(type);
  kubo::bench::GoalTable goals;
  // The frames for the tmux replay; KUBO_BENCH_FRAMES_DIR keeps them for a look.
  const kubo::testing::TempDirectory replays;
  const char* kept = std::getenv("KUBO_BENCH_FRAMES_DIR");
  const std::string frames = kept != nullptr ? kept : replays.path();
  kubo::bench::ByteFigures(kubo::bench::kTmux, frames, goals);
  kubo::bench::ByteFigures(kubo::bench::kXterm, frames, goals);
  kubo::bench::XtermJsFigures(frames, goals);
  kubo::bench::ModelFigures(goals);
  kubo::bench::TmuxReplays(frames, goals);
  kubo::bench::HeadlessReplays(frames, goals);
  std::printf("\n");
  const double first_frame =
      kubo::bench::FirstFrameRatio(kubo::bench::Logs().natural.front().screen);
  goals.Add("time to first frame vs minimal ncurses (<= 1.05)",
            kubo::bench::Formatted("%.3f", first_frame), first_frame <= 1.05);
  kubo::bench::CpuFigures(goals);
  kubo::bench::FileFigures();
  if (games > 0) kubo::bench::GrowthFigures(games, goals);
  goals.Print();
  std::fflush(stdout);
  return 0;
}
