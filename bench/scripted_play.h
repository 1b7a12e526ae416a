// Whole runs of the program for benchmarks: the flow's own steps, one after the
// other as the program runs them, with a player who signs in, plays every game to
// its end by a fixed plan of keys and answers the questions after it.
#ifndef KUBO_BENCH_SCRIPTED_PLAY_H_
#define KUBO_BENCH_SCRIPTED_PLAY_H_

#include <cstdint>
#include <functional>
#include <vector>

#include "bench/play_terminal.h"
#include "terminal/renderer.h"

namespace kubo::bench {

struct PlayOptions {
  int games = 1;
  // Sends the screen after every step, so that each part of a turn (the roll, the
  // prompt, the score) is a frame of its own, and after the repaint asked for by "S"
  // draws the full board once more over the same board.
  bool frame_per_step = false;
  Renderer* renderer = nullptr;       // renders every frame into a counted stream
  std::vector<Frame>* log = nullptr;  // every frame of the run
  // Called after each finished game with the number of games played so far.
  std::function<void(int)> after_game;
};

struct PlayTotals {
  uint64_t keys = 0;
  uint64_t bytes = 0;   // from the renderer, when there is one
  uint64_t writes = 0;  // frames that sent anything
};

// The turn in which the player presses "S", and the one in which a key is refused.
inline constexpr int kRepaintTurn = 20;
inline constexpr int kRefusalTurn = 21;

// Runs the program from start-up until it ends after `options.games` games.
PlayTotals PlayGames(const PlayOptions& options);

}  // namespace kubo::bench

#endif  // KUBO_BENCH_SCRIPTED_PLAY_H_
