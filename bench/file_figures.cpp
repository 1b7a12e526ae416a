// The file layer on a large save index: the time to read one whole and write it again,
// the number of write calls that takes, and the longest stretch of pure reading in
// which an end signal would go unnoticed.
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

// An index of `kEntries` lines whose date items are `date_length` characters: the
// usual index with 6, one of 50 MB with about 2,500.
void WriteIndex(FileLayer& files, std::size_t date_length) {
  const std::string date = std::string(date_length - 6, '0') + "911220";
  files.OpenForOutput(kIndex);
  for (int i = 0; i < kEntries; ++i) {
    std::string name = "PLAYER " + std::to_string(i);
    name.resize(30, ' ');
    char file[16];
    std::snprintf(file, sizeof file, "P%04d%03d.SAV", i % 10000, 220 + i % 779);
    files.WriteTextItem(name);
    files.WriteTextItem(",");
    files.WriteTextItem(file);
    files.WriteTextItem(",");
    files.WriteTextItem(date);
    files.EndLine();
  }
  files.CloseAll();
}

struct Entry {
  std::string name;
  std::string file;
  std::string date;
};

// Reads the index whole.
std::vector<Entry> ReadIndex(FileLayer& files) {
  std::vector<Entry> entries;
  files.OpenForInput(kIndex);
  while (!files.EndOfFile()) {
    Entry entry;
    entry.name = files.ReadTextItem();
    entry.file = files.ReadTextItem();
    entry.date = files.ReadTextItem();
    entries.push_back(std::move(entry));
  }
  files.CloseAll();
  return entries;
}

void RewriteIndex(FileLayer& files, const std::vector<Entry>& entries) {
  files.OpenForOutput(kIndex);
  for (const Entry& entry : entries) {
    files.WriteTextItem(entry.name);
    files.WriteTextItem(",");
    files.WriteTextItem(entry.file);
    files.WriteTextItem(",");
    files.WriteTextItem(entry.date);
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
  IndexCost cost;
  cost.best_ms = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    const int64_t start = NowUs();
    DirectoryLock lock = files.LockDirectory();
    const std::vector<Entry> entries = ReadIndex(files);
    counting.writes = 0;
    RewriteIndex(files, entries);
    cost.writes = counting.writes;
    cost.best_ms = std::min(cost.best_ms, (NowUs() - start) / 1000.0);
  }
  for (int run = 0; run < kRuns; ++run) {
    watch.Start();
    const std::vector<Entry> entries = ReadIndex(files);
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
  Print("file_index_20000_read_rewrite_ms", usual.best_ms, "ms", "goal < 100", usual.best_ms < 100);
  Print("file_index_20000_writes", usual.writes, "calls", "goal <= 4", usual.writes <= 4);
  const IndexCost large = MeasureIndex(2500);
  Print("file_index_50mb_read_rewrite_ms", large.best_ms, "ms", "goal < 1000",
        large.best_ms < 1000);
  Print("file_index_50mb_writes", large.writes, "calls", "goal <= 64", large.writes <= 64);
  Print("file_read_end_signal_gap_ms", large.longest_gap_ms, "ms", "goal < 100",
        large.longest_gap_ms < 100);
}

}  // namespace kubo::bench
