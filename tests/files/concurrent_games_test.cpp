// Eight games in one directory, each a process of its own with its own file layer,
// finish, save and resume at the same moment: every score reaches the table, every
// save the index, every upload record is whole and at a position of its own, and each
// saved game is resumed by its player alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "core/random_source.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/name_padding.h"
#include "files/save_file.h"
#include "files/save_index.h"
#include "files/upload_file.h"
#include "flow/game_end.h"
#include "flow/name_entry.h"
#include "flow/resume_saved_game.h"
#include "rules/category.h"
#include "rules/game_column.h"
#include "rules/sheet.h"
#include "support/file_text.h"
#include "support/fixed_date.h"
#include "support/game_directory.h"
#include "support/next_game.h"
#include "support/run_files.h"
#include "support/scripted_random.h"
#include "support/scripted_terminal.h"
#include "support/temp_directory.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::SaveGame;
using testing::UpdateHighScores;

using testing::PaddedName;
using testing::SaveFileText;
using testing::ScoreLine;

constexpr int kGames = 8;
constexpr int kRounds = 3;

// The value that draws save number n (220 to 998).
double DrawOf(int n) { return (n + 0.5) / 999; }

// The names each game plays under in a round: one finishes, one saves (all savers share
// a stem, so they draw from the same names), one resumes a game saved before.
std::string Finisher(int round, int game) { return "FIN" + std::to_string(round * 10 + game); }
std::string Saver(int round, int game) { return "SAVER" + std::to_string(round * 10 + game); }
std::string Resumer(int round, int game) { return "RES" + std::to_string(round * 10 + game); }
std::string ResumerFile(int round, int game) {
  return "RES" + std::to_string(round) + std::to_string(game) + "500.SAV";
}
double FinalScore(int round, int game) { return 100 + round * 10 + game; }
// The first box of a saved game tells whose it is.
int16_t Mark(int round, int game) { return static_cast<int16_t>(10 + round * 10 + game); }

std::vector<std::string> Roster() {
  std::vector<std::string> roster;
  for (int round = 0; round < kRounds; ++round) {
    for (int game = 0; game < kGames; ++game) roster.push_back(PaddedName(Finisher(round, game)));
  }
  return roster;
}

// One game's own terminal, clock, dates and file layer over the shared directory,
// drawing from `random`. The games run at the same moment in processes of their own,
// so the wait for the lock runs on the real clock.
struct Game {
  Game(const std::string& directory, RandomSource& random)
      : run(console, random, dates, directory, DefaultFileSystem(), &real_clock) {
    run.flow.failure_handling = FailureHandling::kErrorScreen;
  }
  SteadyClock real_clock;
  testing::VirtualClock clock;
  testing::ScriptedTerminal terminal{clock};
  Console console{terminal, clock};
  testing::FixedDate dates;
  testing::TestGame run;
};

// What start-up sets for a game of the contest whose roster is `roster`: the upload
// file, its key and the records it counts now.
void JoinContest(testing::TestGame& run, std::vector<std::string> roster) {
  Contest& contest = run.flow.run.contest;
  contest.roster = std::move(roster);
  contest.roster_count = static_cast<int16_t>(contest.roster.size());
  contest.upload_file_name = "1234.UPL";
  contest.upload_key = testing::kTestKey;
  contest.upload_record_count = CountUploadRecords(run.files, contest.upload_file_name);
}

// The records of an upload file's bytes, in any order.
std::multiset<std::string> UploadRecordsOf(const std::string& upload) {
  std::multiset<std::string> records;
  for (std::size_t at = 0; at < upload.size(); at += kUploadRecordSize) {
    records.insert(upload.substr(at, kUploadRecordSize));
  }
  return records;
}

// Forks kGames processes that wait on a pipe until the last one is forked, then all
// run `play` with their game number at once and exit with what it returns; expects
// every one to exit with 0.
template <typename Play>
void PlayAtOnce(Play play) {
  int release[2];
  ASSERT_EQ(pipe(release), 0);
  std::vector<pid_t> games;
  for (int game = 0; game < kGames; ++game) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(release[1]);
      char byte;
      while (read(release[0], &byte, 1) < 0) {
      }
      _exit(play(game));
    }
    games.push_back(pid);
  }
  close(release[0]);
  close(release[1]);
  for (pid_t pid : games) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
}

// What a game process does once released: start-up's upload count, the sign-in's
// high-score file, then in each round a finished game, a save and a resume. Returns
// the exit status: 0, or 1 after a failure, 2 when the resumed game is not its own.
int PlayGame(const std::string& directory, int game_number) {
  testing::ScriptedRandom random;
  Game game(directory, random);
  testing::TestGame& run = game.run;
  try {
    JoinContest(run, Roster());
    run.flow.run.player_name = PlayerNameOf(Finisher(0, game_number));
    EnsureHighScoreFile(run.files);
    for (int round = 0; round < kRounds; ++round) {
      ResetSheet(run.flow.game);
      run.flow.run.player_name = PlayerNameOf(Finisher(round, game_number));
      game.terminal.Type("n");  // the offer after the rewrite
      UpdateHighScores(run.services, run.flow, FinalScore(round, game_number));

      ResetSheet(run.flow.game);
      run.flow.run.player_name = PlayerNameOf(Saver(round, game_number));
      run.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1) = Mark(round, game_number);
      // Every saver first draws 499, then the same eight others: only the lock keeps
      // two of them from taking the same name.
      random.QueueValue(DrawOf(499));
      for (int n = 300; n < 300 + kGames * kRounds; ++n) random.QueueValue(DrawOf(n));
      SaveGame(run.services, run.flow);

      ResetSheet(run.flow.game);
      run.flow.run.player_name = PlayerNameOf(Resumer(round, game_number));
      ResumeSavedGame(game.console, run.files, run.flow.run.player_name, run.flow.game,
                      run.flow.game_progress);
      if (run.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1) !=
          Mark(round, game_number)) {
        std::fprintf(
            stderr, "game %d round %d resumed %d\n", game_number, round,
            run.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1).value_or(-1));
        return 2;
      }
    }
    return 0;
  } catch (const GameError& error) {
    std::fprintf(stderr, "game %d: error %d at %d: %s\n", game_number, Number(error.value()),
                 error.location().value_or(-1), error.what());
    return 1;
  }
}

TEST(ConcurrentGamesTest, EightGamesAtOnceLoseNothing) {
  testing::TempDirectory dir;
  {
    // The directory's lock is what this test is about: without it (a file layer that
    // only counts its locks) games do lose entries.
    FileLayer files(dir.path());
    const DirectoryLock lock = files.LockDirectory();
    if (!dir.Exists(kLockFileName)) GTEST_SKIP() << "the file layer takes no lock file yet";
  }
  std::string index;
  for (int round = 0; round < kRounds; ++round) {
    for (int game = 0; game < kGames; ++game) {
      dir.Write(ResumerFile(round, game), SaveFileText(std::to_string(Mark(round, game))));
      index += Resumer(round, game) + "," + ResumerFile(round, game) + ",911220\r\n";
    }
  }
  dir.Write(kSaveIndexFileName, index);

  PlayAtOnce([&](int game) { return PlayGame(dir.path(), game); });
  if (::testing::Test::HasFatalFailure()) return;

  // Every finished game's score stands in the table.
  const std::string scores = dir.Read(kHighScoreFileName).value_or("");
  for (int round = 0; round < kRounds; ++round) {
    for (int game = 0; game < kGames; ++game) {
      const std::string line =
          ScoreLine(Finisher(round, game), static_cast<int>(FinalScore(round, game)));
      EXPECT_NE(scores.find(line), std::string::npos) << Finisher(round, game);
    }
  }

  // Every record whole, each at a position of its own.
  const std::string upload = dir.Read("1234.UPL").value_or("");
  ASSERT_EQ(upload.size(), kUploadRecordSize * kGames * kRounds);
  const std::multiset<std::string> records = UploadRecordsOf(upload);
  std::multiset<std::string> expected_records;
  for (int round = 0; round < kRounds; ++round) {
    for (int game = 0; game < kGames; ++game) {
      expected_records.insert(BuildUploadRecord(testing::FixedDate().today,
                                                PlayerNameOf(Finisher(round, game)),
                                                FinalScore(round, game), testing::kTestKey));
    }
  }
  EXPECT_EQ(records, expected_records);

  // Every save in the index, each in a file of its own holding its own game; every
  // resumed game gone from both.
  const std::string saves = dir.Read(kSaveIndexFileName).value_or("");
  std::map<std::string, std::string> file_of;
  std::size_t start = 0;
  while (start < saves.size()) {
    const std::size_t end = saves.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = saves.substr(start, end - start);
    start = end + 2;
    const std::size_t comma = line.find(',');
    std::string name = line.substr(0, comma);
    name.erase(name.find_last_not_of(' ') + 1);
    file_of[name] = line.substr(comma + 1, 12);
  }
  std::set<std::string> files;
  for (int round = 0; round < kRounds; ++round) {
    for (int game = 0; game < kGames; ++game) {
      const auto found = file_of.find(Saver(round, game));
      ASSERT_NE(found, file_of.end()) << Saver(round, game) << " lost its save";
      EXPECT_TRUE(files.insert(found->second).second) << found->second << " named twice";
      const std::optional<std::string> bytes = dir.Read(found->second);
      ASSERT_TRUE(bytes.has_value()) << found->second;
      EXPECT_TRUE(bytes->starts_with(std::to_string(Mark(round, game)) + "\r\n")) << found->second;
      EXPECT_FALSE(dir.Exists(ResumerFile(round, game)));
    }
  }
  EXPECT_EQ(file_of.size(), static_cast<std::size_t>(kGames * kRounds));
}

constexpr int kStressRounds = 20;

std::string StressFinisher(int round, int game) {
  return "F" + std::to_string(round) + "-" + std::to_string(game);
}
std::string StressSaver(int round, int game) {
  return "S" + std::to_string(round) + "-" + std::to_string(game);
}
// The later a round, the better its scores: one that enters the table is one that
// fewer than 50 better ones finished before, so the table ends with the best 50.
double StressScore(int round, int game) { return 1000 + round * kGames + game; }

// What a game process of the stress test does: start-up's upload count, then in each
// round a finished game with its record and a save of another game whose first two
// boxes tell the round and the game. Writes whether each round's score entered the
// table ("1") or not ("0") to `entered`, and returns 0, or 1 after a failure.
int PlayWhileTheLockFileGoes(const std::string& directory, int game_number,
                             const std::string& entered) {
  // The game's own generator, seeded with the process's id for a time of day: the save
  // numbers only need to differ between the games, whatever they are.
  TimeSeededRandom random([] { return static_cast<double>(getpid()); });
  random.SeedFromTimeOfDay();
  Game game(directory, random);
  testing::TestGame& run = game.run;
  try {
    std::vector<std::string> roster;
    for (int round = 0; round < kStressRounds; ++round) {
      roster.push_back(PaddedName(StressFinisher(round, game_number)));
    }
    JoinContest(run, std::move(roster));
    std::string rounds_entered;
    for (int round = 0; round < kStressRounds; ++round) {
      ResetSheet(run.flow.game);
      run.flow.run.player_name = PlayerNameOf(StressFinisher(round, game_number));
      rounds_entered += RecordFinalScore(run.files, game.dates, run.flow.run.player_name,
                                         run.flow.run.contest, StressScore(round, game_number))
                            ? '1'
                            : '0';

      ResetSheet(run.flow.game);
      run.flow.run.player_name = PlayerNameOf(StressSaver(round, game_number));
      run.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1) =
          static_cast<int16_t>(round + 1);
      run.flow.game.score_sheet.Box(Category::kTwos, GameColumn::kGame1) =
          static_cast<int16_t>(game_number + 1);
      SaveGame(run.services, run.flow);
    }
    std::FILE* out = std::fopen(entered.c_str(), "w");
    if (out == nullptr) return 1;
    std::fputs(rounds_entered.c_str(), out);
    return std::fclose(out) == 0 ? 0 : 1;
  } catch (const GameError& error) {
    std::fprintf(stderr, "game %d: error %d at %d: %s (%s)\n", game_number, Number(error.value()),
                 error.location().value_or(-1), error.what(), error.detail().c_str());
    return 1;
  }
}

// Eight games finish and save twenty times each, all at once, while another process
// removes the lock file every 2 ms (a clean-up of stale locks gone wrong): no game
// stops, the table holds the best 50 scores once each, the upload file the record of
// every score that entered it once, the index every save, each in a file of its own
// holding its game, and nothing of an intent is left.
TEST(ConcurrentGamesTest, ALockFileRemovedEveryTwoMillisecondsLosesNothing) {
  testing::TempDirectory dir;
  testing::TempDirectory results;
  testing::PrepareGameDirectory(dir);
  dir.Write(kHighScoreFileName, testing::ScoreFileOf({}));
  const std::string lock_file = dir.PathOf(kLockFileName);
  const pid_t remover = fork();
  ASSERT_GE(remover, 0);
  if (remover == 0) {
    for (;;) {
      unlink(lock_file.c_str());
      usleep(2000);
    }
  }
  PlayAtOnce([&](int game) {
    return PlayWhileTheLockFileGoes(dir.path(), game, results.PathOf(std::to_string(game)));
  });
  kill(remover, SIGKILL);
  waitpid(remover, nullptr, 0);
  if (::testing::Test::HasFatalFailure()) return;

  // The best 50 scores, each once, in order.
  std::vector<testing::Standing> best;
  for (int round = kStressRounds - 1; round >= 0 && best.size() < 50; --round) {
    for (int game = kGames - 1; game >= 0 && best.size() < 50; --game) {
      best.push_back({StressFinisher(round, game), static_cast<int>(StressScore(round, game))});
    }
  }
  EXPECT_EQ(dir.Read(kHighScoreFileName), testing::ScoreFileOf(best));

  // Every record once.
  const std::multiset<std::string> records = UploadRecordsOf(dir.Read("1234.UPL").value_or(""));
  std::multiset<std::string> expected_records;
  for (int game = 0; game < kGames; ++game) {
    const std::string entered = results.Read(std::to_string(game)).value_or("");
    ASSERT_EQ(entered.size(), static_cast<std::size_t>(kStressRounds)) << game;
    for (int round = 0; round < kStressRounds; ++round) {
      if (entered[round] != '1') continue;
      expected_records.insert(BuildUploadRecord(testing::FixedDate().today,
                                                PlayerNameOf(StressFinisher(round, game)),
                                                StressScore(round, game), testing::kTestKey));
    }
  }
  EXPECT_GE(expected_records.size(), 50u);
  EXPECT_EQ(records, expected_records);

  // Every save in the index, in a file of its own holding its game, and no other save
  // file, no intent, nothing moved aside.
  TextReader index(dir.Read(kSaveIndexFileName).value_or(""), std::string(kSaveIndexFileName));
  std::map<std::string, std::string> file_of;
  for (const SaveIndexEntry& entry : ReadSaveIndex(index)) {
    EXPECT_TRUE(file_of.emplace(std::string(NameKey(entry.name)), entry.file).second)
        << entry.name << " saved twice";
  }
  EXPECT_EQ(file_of.size(), static_cast<std::size_t>(kGames * kStressRounds));
  std::set<std::string> files;
  for (int round = 0; round < kStressRounds; ++round) {
    for (int game = 0; game < kGames; ++game) {
      const auto found = file_of.find(StressSaver(round, game));
      ASSERT_NE(found, file_of.end()) << StressSaver(round, game) << " lost its save";
      EXPECT_TRUE(files.insert(found->second).second) << found->second << " named twice";
      EXPECT_TRUE(dir.Read(found->second)
                      .value_or("")
                      .starts_with(testing::Crlf(
                          {FormatNumberField(round + 1, 2), FormatNumberField(game + 1, 2)})))
          << found->second;
    }
  }
  for (const std::string& name : dir.Names()) {
    if (name.ends_with(".SAV")) {
      EXPECT_TRUE(files.contains(name)) << name << " is named nowhere";
    }
    EXPECT_FALSE(name.starts_with("KUBOLAN.PND") || name.starts_with("KUBOLAN.SVP")) << name;
  }
}

}  // namespace
}  // namespace kubo
