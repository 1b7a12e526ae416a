// A save on a large save index: the time the game's own save takes (index read, each
// distinct save file probed, the new save file and the index rewrite), the number of
// write calls that takes, and the longest stretch of the pure reading of the first
// look for a saved game in which an end signal would go unnoticed.
#include "bench/file_figures.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "files/file_layer.h"
#include "files/file_system.h"
#include "files/file_waiting.h"
#include "files/game_file_names.h"
#include "files/name_padding.h"
#include "files/saved_games.h"
#include "rules/game_state.h"
#include "rules/sheet.h"
#include "support/scripted_random.h"
#include "support/temp_directory.h"

namespace kubo::bench {
namespace {

constexpr int kEntries = 20000;
constexpr int kRuns = 5;
constexpr std::string_view kIndex = kSaveIndexFileName;

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The real calls, with the writes counted.
class CountingFileSystem : public PosixFileSystem {
 public:
  int64_t Write(int fd, const char* data, std::size_t size) override {
    ++writes;
    return PosixFileSystem::Write(fd, data, size);
  }
  int writes = 0;
};

// The real clock and signals, with the longest time between two looks at the signals.
class GapWatch : public SystemFileWaiting {
 public:
  int PendingEndSignal() override {
    Look();
    return SystemFileWaiting::PendingEndSignal();
  }
  void Start() {
    last_us_ = NowUs();
    longest_us_ = 0;
  }
  void Look() {
    const int64_t now = NowUs();
    longest_us_ = std::max(longest_us_, now - last_us_);
    last_us_ = now;
  }
  double longest_ms() const { return longest_us_ / 1000.0; }

 private:
  int64_t last_us_ = 0;
  int64_t longest_us_ = 0;
};

// The save file of index entry `i`: each entry has its own, as in a real index.
std::string SaveFileOf(int i) {
  char file[16];
  std::snprintf(file, sizeof file, "P%04d%03d.SAV", i % 10000, 220 + i / 10000);
  return file;
}

// An index of `kEntries` lines whose date items are `date_length` characters: the
// usual index with 6, one of 50 MB with about 2,500.
void WriteIndex(FileLayer& files, std::size_t date_length) {
  const std::string date = std::string(date_length - 6, '0') + "911220";
  files.OpenForOutput(kIndex);
  for (int i = 0; i < kEntries; ++i) {
    std::string name = "PLAYER " + std::to_string(i);
    name.resize(30, ' ');
    files.WriteTextItem(name);
    files.WriteTextItem(",");
    files.WriteTextItem(SaveFileOf(i));
    files.WriteTextItem(",");
    files.WriteTextItem(date);
    files.EndLine();
  }
  files.CloseAll();
}

struct IndexCost {
  double best_ms = 0;         // read and rewrite under the lock, best of the runs
  int writes = 0;             // write calls of one rewrite
  double longest_gap_ms = 0;  // pure reading: the longest stretch without a look
};

IndexCost MeasureIndex(std::size_t date_length) {
  testing::TempDirectory dir;
  CountingFileSystem counting;
  GapWatch watch;
  FileLayer files(dir.path(), counting);
  files.UseWaiting(watch);
  WriteIndex(files, date_length);
  // Every save file the index names is there, so the rewrite keeps every entry.
  for (int i = 0; i < kEntries; ++i) dir.Write(SaveFileOf(i), "");
  GameState game;
  ResetSheet(game);
  testing::ScriptedRandom random;
  IndexCost cost;
  cost.best_ms = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    random.QueueValue((run + 0.5) / 779);
    counting.writes = 0;
    const int64_t start = NowUs();
    SaveGame(files, PadName("BENCH"), game, random, Date{2026, 12, 23});
    cost.best_ms = std::min(cost.best_ms, (NowUs() - start) / 1000.0);
    cost.writes = counting.writes;
  }
  for (int run = 0; run < kRuns; ++run) {
    watch.Start();
    FindSavedGame(files, PadName("NOBODY"));
    watch.Look();
    cost.longest_gap_ms = std::max(cost.longest_gap_ms, watch.longest_ms());
  }
  return cost;
}

void Print(const char* name, double value, const char* unit, const char* goal, bool met) {
  std::printf("%s: %.2f %s (%s)%s\n", name, value, unit, goal, met ? " ok" : " MISSED");
}

}  // namespace

void FileFigures() {
  const IndexCost usual = MeasureIndex(6);
  // A save on a large index must not take seconds: both sizes stay well
  // under one, every entry's own save file probed once.
  Print("file_save_index_20000_ms", usual.best_ms, "ms", "goal < 1000", usual.best_ms < 1000);
  Print("file_save_index_20000_writes", usual.writes, "calls", "goal <= 4", usual.writes <= 4);
  const IndexCost large = MeasureIndex(2500);
  Print("file_save_index_50mb_ms", large.best_ms, "ms", "goal < 1000", large.best_ms < 1000);
  Print("file_save_index_50mb_writes", large.writes, "calls", "goal <= 64", large.writes <= 64);
  Print("file_read_end_signal_gap_ms", large.longest_gap_ms, "ms", "goal < 100",
        large.longest_gap_ms < 100);
}

}  // namespace kubo::bench
