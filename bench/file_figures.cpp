// A save and a resume on a large save index: the time the game's own save takes
// (the lock with its one listing of the directory, the index read, the save's intent,
// the new save file and the index rewrite, every entry's save file looked up in the
// listing), the time a resume takes (the first look, then the index read again under
// the lock, the load, the resume's intent, the rewrite and the delete), the number of
// write calls a save makes, and the longest
// time an end signal arriving during the pure reading of the first look for a saved
// game waits until that reading gives way.
#include "bench/file_figures.h"

#include <malloc.h>
#include <sys/time.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/end_requested.h"
#include "core/end_signal.h"
#include "files/file_layer.h"
#include "files/file_system.h"
#include "files/game_file_names.h"
#include "files/name_padding.h"
#include "files/save_file.h"
#include "files/text_writer.h"
#include "rules/game_state.h"
#include "rules/sheet.h"
#include "support/scripted_random.h"
#include "support/temp_directory.h"

namespace kubo::bench {
namespace {

constexpr int kEntries = 100000;
constexpr int kLargeEntries = 1000000;
// The 50 MB index: fewer entries with long dates.
constexpr int kLongEntries = 20000;
constexpr int kRuns = 5;
constexpr std::string_view kIndex = kSaveIndexFileName;
// The moments, spread evenly over the first look for a saved game, at which an end
// signal arrives.
constexpr int kSignalMoments = 20;
// A rewrite goes out in writes of at most this many bytes.
constexpr std::size_t kWriteChunk = 1u << 20;

// Microseconds on the monotonic clock, which a signal handler may read too.
int64_t NowUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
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

// When the timer's SIGALRM came, noted as the game's handlers note SIGTERM.
std::atomic<int64_t> signal_arrived_us{0};

void NoteEndSignal(int) {
  signal_arrived_us.store(NowUs(), std::memory_order_relaxed);
  end_signal::Note(SIGTERM);
}

// Makes SIGALRM `after_us` from now (0: never) note an end signal.
void ArmSignal(int64_t after_us) {
  itimerval timer{};
  timer.it_value.tv_sec = static_cast<time_t>(after_us / 1000000);
  timer.it_value.tv_usec = static_cast<suseconds_t>(after_us % 1000000);
  setitimer(ITIMER_REAL, &timer, nullptr);
}

// The longest time from an end signal's arrival to the end of the first look for a
// saved game it came into, over kSignalMoments moments spread across that look.
double LongestSignalDelayMs(FileLayer& files) {
  const int64_t start = NowUs();
  FindSavedGame(files, PadName("NOBODY"));
  const int64_t look_us = NowUs() - start;
  struct sigaction noting {};
  noting.sa_handler = NoteEndSignal;
  noting.sa_flags = SA_RESTART;
  struct sigaction before {};
  sigaction(SIGALRM, &noting, &before);
  int64_t longest_us = 0;
  for (int moment = 1; moment <= kSignalMoments; ++moment) {
    signal_arrived_us.store(0);
    ArmSignal(std::max<int64_t>(1, look_us * moment / (kSignalMoments + 1)));
    try {
      FindSavedGame(files, PadName("NOBODY"));
    } catch (const EndRequested&) {
      longest_us = std::max(longest_us, NowUs() - signal_arrived_us.load());
    }
    // A look that ended before its signal came counts for nothing.
    ArmSignal(0);
    end_signal::Clear();
    files.Abandon();
  }
  sigaction(SIGALRM, &before, nullptr);
  return longest_us / 1000.0;
}

// The save file of index entry `i`: each entry has its own, as in a real index.
std::string SaveFileOf(int i) {
  char file[16];
  std::snprintf(file, sizeof file, "P%04d%03d.SAV", i % 10000, 220 + i / 10000);
  return file;
}

// An index of `entries` lines whose date items are `date_length` characters: the
// usual index with 6, one of 50 MB with about 2,500. Returns its size in bytes.
std::size_t WriteIndex(FileLayer& files, int entries, std::size_t date_length) {
  const std::string date = std::string(date_length - 6, '0') + "911220";
  TextWriter writer;
  for (int i = 0; i < entries; ++i) {
    std::string name = "PLAYER " + std::to_string(i);
    name.resize(30, ' ');
    writer.WriteTextItem(name);
    writer.WriteTextItem(",");
    writer.WriteTextItem(SaveFileOf(i));
    writer.WriteTextItem(",");
    writer.WriteTextItem(date);
    writer.EndLine();
  }
  files.ReplaceFile(kIndex, writer.text());
  return writer.text().size();
}

struct IndexCost {
  double save_ms = 0;                  // a save, best of the runs
  double resume_ms = 0;                // a resume of that save, best of the runs
  int writes = 0;                      // write calls of one save
  int most_writes = 0;                 // what one write per MiB allows
  double longest_signal_delay_ms = 0;  // pure reading: from an end signal to its end
};

IndexCost MeasureIndex(int entries, std::size_t date_length, bool signals) {
  testing::TempDirectory dir;
  CountingFileSystem counting;
  FileLayer files(dir.path(), counting);
  const std::size_t index_bytes = WriteIndex(files, entries, date_length);
  // Every save file the index names is there, so the rewrite keeps every entry.
  for (int i = 0; i < entries; ++i) dir.Write(SaveFileOf(i), "");
  GameState game;
  ResetSheet(game);
  game.score_sheet.Box(Category::kAces, GameColumn::kGame1) = 3;
  testing::ScriptedRandom random;
  IndexCost cost;
  cost.save_ms = 1e9;
  cost.resume_ms = 1e9;
  // The save's intent and the save file, and the index with one more entry, one write
  // per MiB each.
  cost.most_writes = 2 + static_cast<int>((index_bytes + 100 + kWriteChunk - 1) / kWriteChunk);
  const std::string player = PadName("BENCH");
  for (int run = 0; run < kRuns; ++run) {
    random.QueueValue((run + 0.5) / 779);
    counting.writes = 0;
    int64_t start = NowUs();
    const std::string file = SaveGame(files, player, game, random, Date{2026, 12, 23});
    cost.save_ms = std::min(cost.save_ms, (NowUs() - start) / 1000.0);
    cost.writes = counting.writes;
    // The resume as the sign-in makes it, less the LOADING screen's pause.
    start = NowUs();
    const std::optional<std::string> found = FindSavedGame(files, player);
    GameState resumed;
    ResetSheet(resumed);
    if (!found || *found != file || !TakeSavedGame(files, player, *found, resumed)) {
      std::fprintf(stderr, "kubolan_bench: the save %s was not resumed\n", file.c_str());
      std::exit(1);
    }
    cost.resume_ms = std::min(cost.resume_ms, (NowUs() - start) / 1000.0);
  }
  if (signals) cost.longest_signal_delay_ms = LongestSignalDelayMs(files);
  return cost;
}

void Print(const std::string& name, double value, const char* unit, const std::string& goal,
           std::optional<bool> met) {
  std::printf("%s: %.2f %s (%s)%s\n", name.c_str(), value, unit, goal.c_str(),
              !met   ? ""
              : *met ? " ok"
                     : " MISSED");
}

}  // namespace

void FileFigures() {
  const IndexCost usual = MeasureIndex(kEntries, 6, false);
  Print("file_save_index_100000_ms", usual.save_ms, "ms", "goal < 200", usual.save_ms < 200);
  Print("file_save_index_100000_writes", usual.writes, "calls",
        "goal <= " + std::to_string(usual.most_writes) + ", one per MiB",
        usual.writes <= usual.most_writes);
  Print("file_resume_index_100000_ms", usual.resume_ms, "ms", "no goal", std::nullopt);
  const IndexCost large = MeasureIndex(kLongEntries, 2500, true);
  Print("file_save_index_50mb_ms", large.save_ms, "ms", "goal < 1000", large.save_ms < 1000);
  Print("file_save_index_50mb_writes", large.writes, "calls", "goal <= 64", large.writes <= 64);
  Print("file_read_end_signal_delay_ms", large.longest_signal_delay_ms, "ms", "goal < 100",
        large.longest_signal_delay_ms < 100);
  // The large indexes' memory goes back to the system, so that the memory figures of
  // the games that follow start from the program's own.
  malloc_trim(0);
}

void LargeFileFigures() {
  const IndexCost huge = MeasureIndex(kLargeEntries, 6, false);
  Print("file_save_index_1000000_ms", huge.save_ms, "ms", "goal < 2000", huge.save_ms < 2000);
  Print("file_save_index_1000000_writes", huge.writes, "calls",
        "goal <= " + std::to_string(huge.most_writes) + ", one per MiB",
        huge.writes <= huge.most_writes);
  Print("file_resume_index_1000000_ms", huge.resume_ms, "ms", "no goal", std::nullopt);
}

}  // namespace kubo::bench
