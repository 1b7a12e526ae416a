// A failing system call at every write, sync, rename and delete of the game's file
// rewrites: the failure carries its error value and section to the error screen, the
// files as they were before stay byte for byte, and no temporary file is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game_error.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/save_file.h"
#include "files/upload_file.h"
#include "flow/error_screen.h"
#include "flow/game_end.h"
#include "flow/main_flow.h"
#include "flow/name_entry.h"
#include "rules/category.h"
#include "rules/game_column.h"
#include "rules/sheet.h"
#include "support/faulty_file_system.h"
#include "support/file_text.h"
#include "support/next_game.h"
#include "support/run_files.h"
#include "support/screen_text.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::SaveGame;
using testing::UpdateHighScores;

using testing::PaddedName;

using testing::Crlf;
using testing::SaveFileText;
using testing::ScoreFileOf;

using testing::FaultyFileSystem;
using testing::FsCall;
using testing::TestContext;

using Files = std::map<std::string, std::string>;

std::string HighScoreFile() { return ScoreFileOf({{"ZED", 900}, {"AL", 120}}); }

// One of the rewrites under test: what the directory holds before it, how it runs,
// and the section its failures report.
struct Operation {
  const char* name;
  Files before;
  std::function<void(TestContext&)> prepare;
  std::function<void(TestContext&)> run;
  int32_t location;
  // Whether the operation changes two files together, through an intent file: a
  // failure leaves both old, both new, or an intent that the next game to take the
  // lock finishes.
  bool changes_two_files = false;
  // Whether a failure after the operation's commit lets it go on instead of failing
  // (a resume, whose game is the player's once the index no longer names it).
  bool goes_on_after_commit = false;
};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"UpdateHighScores",
       {{"KUBOLAN.SCO", HighScoreFile()}},
       [](TestContext& t) {
         t.flow.run.player_name = PlayerNameOf("AL");
         t.terminal.Type("N");  // the offer after a rewrite
       },
       [](TestContext& t) { UpdateHighScores(t.services, t.flow, 250); },
       20},
      {"SaveGame",
       {{"KUBOLAN.INX", Crlf({"BOB,BOB@@300.SAV,911220"})},
        {"BOB@@300.SAV", SaveFileText(" 3")},
        {"KUBOLAN.SCO", HighScoreFile()}},
       [](TestContext& t) {
         t.flow.run.player_name = PlayerNameOf("AL");
         t.flow.game.score_sheet.Box(Category::kTwos, GameColumn::kGame1) = 8;
         t.random.QueueValue(0.0);  // drawn as 0, which becomes 220
         t.terminal.Type("yy");     // quit, and save
       },
       [](TestContext& t) { RunStep(Step::kQuitDialog, t.services, t.flow); },
       999,
       true},
      {"ResumeSavedGame",
       {{"KUBOLAN.INX", Crlf({"AL,AL@@@457.SAV,911220", "BOB,BOB@@300.SAV,911220"})},
        {"AL@@@457.SAV", SaveFileText(" 5")},
        {"BOB@@300.SAV", SaveFileText(" 3")},
        {"KUBOLAN.SCO", HighScoreFile()}},
       [](TestContext& t) { t.flow.run.player_name = PlayerNameOf("AL"); },
       [](TestContext& t) { RunStep(Step::kResumeSavedGame, t.services, t.flow); },
       999,
       true,
       true},
      {"RecordFinalScore",
       {{"1234.UPL", std::string(100, 'r')}, {"KUBOLAN.SCO", HighScoreFile()}},
       [](TestContext& t) {
         t.flow.run.player_name = PlayerNameOf("AL");
         t.flow.run.contest.roster = {PaddedName("Al")};
         t.flow.run.contest.roster_count = 1;
         t.flow.run.contest.upload_file_name = "1234.UPL";
         t.flow.run.contest.upload_record_count = 1;
         t.flow.run.contest.upload_key = testing::kTestKey;
       },
       [](TestContext& t) {
         RecordFinalScore(t.files, t.dates, t.flow.run.player_name, t.flow.run.contest, 250);
       },
       20,
       true},
  };
  return operations;
}

// The game's files in the directory; the lock file, which holds nothing, is none.
Files DirectoryFiles(const testing::TempDirectory& dir) {
  Files files;
  for (const std::string& name : dir.Names()) {
    if (name != kLockFileName) files[name] = *dir.Read(name);
  }
  return files;
}

void Prepare(TestContext& t, const Operation& op) {
  for (const auto& [name, bytes] : op.before) t.dir.Write(name, bytes);
  t.flow.failure_handling = FailureHandling::kErrorScreen;
  ResetSheet(t.flow.game);
  op.prepare(t);
}

// The calls of a rewrite that are made to fail, one at a time. (A failing fstat or
// fcntl of an open is a failure of that open, which the file layer's tests cover.)
constexpr FsCall kRewriteCalls[] = {
    FsCall::kWrite,  FsCall::kSync,       FsCall::kRename,      FsCall::kSyncDirectory,
    FsCall::kUnlink, FsCall::kChangeMode, FsCall::kChangeGroup, FsCall::kLockExclusive,
};

// How often each call is made when nothing fails, and what the directory holds then.
struct CleanRun {
  std::map<FsCall, int> calls;
  Files after;
};

CleanRun RunClean(const Operation& op) {
  FaultyFileSystem counting;
  TestContext t(counting);
  Prepare(t, op);
  op.run(t);
  CleanRun clean;
  for (FsCall call : kRewriteCalls) clean.calls[call] = counting.calls(call);
  clean.after = DirectoryFiles(t.dir);
  return clean;
}

struct FaultCase {
  std::size_t operation;
  FsCall call;
  int nth;  // from 1
  int errno_value;
  ErrorValue value;
};

struct ErrnoCase {
  int errno_value;
  const char* name;
  ErrorValue value;
};
constexpr ErrnoCase kErrnos[] = {{ENOSPC, "ENOSPC", ErrorValue::kDiskFull},
                                 {EIO, "EIO", ErrorValue::kDeviceIoError},
                                 {EACCES, "EACCES", ErrorValue::kPermissionDenied}};

// Every call of every operation, each with every errno.
std::vector<FaultCase> AllCases() {
  std::vector<FaultCase> cases;
  for (std::size_t op = 0; op < Operations().size(); ++op) {
    for (const auto& [call, count] : RunClean(Operations()[op]).calls) {
      for (int nth = 1; nth <= count; ++nth) {
        for (const ErrnoCase& e : kErrnos) {
          // A directory that may not be opened is not synced, and that is no failure.
          if (call == FsCall::kSyncDirectory && e.errno_value == EACCES) continue;
          cases.push_back({op, call, nth, e.errno_value, e.value});
        }
      }
    }
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info) {
  const FaultCase& c = info.param;
  const char* errno_name = "";
  for (const ErrnoCase& e : kErrnos) {
    if (e.errno_value == c.errno_value) errno_name = e.name;
  }
  return std::string(Operations()[c.operation].name) + "_" + testing::FsCallName(c.call) + "_" +
         std::to_string(c.nth) + "_" + errno_name;
}

void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << Operations()[c.operation].name << " " << testing::FsCallName(c.call) << " #" << c.nth
       << " errno " << c.errno_value;
}

// The table of calls is measured, so a change in how the files are written shows here
// first: each operation makes exactly these calls when nothing fails.
TEST(FaultInjectionTest, CallsOfEachRewrite) {
  using Calls = std::map<FsCall, int>;
  // Each file goes out in one write; each rename is followed by a sync of the
  // directory; a rewrite of an existing file carries its group and mode over; each
  // operation takes the directory's lock once. An intent is renamed to its done name
  // once its changes are made, then removed.
  const auto calls = [](int writes, int syncs, int renames, int unlinks, int kept_modes) {
    return Calls{{FsCall::kWrite, writes},           {FsCall::kSync, syncs},
                 {FsCall::kRename, renames},         {FsCall::kSyncDirectory, renames},
                 {FsCall::kUnlink, unlinks},         {FsCall::kChangeMode, kept_modes},
                 {FsCall::kChangeGroup, kept_modes}, {FsCall::kLockExclusive, 1}};
  };
  const std::map<std::string, Calls> expected = {
      {"UpdateHighScores", calls(1, 1, 1, 0, 1)},
      // The new intent file, the new save file, the index rewritten with two lines,
      // the intent done and removed.
      {"SaveGame", calls(3, 3, 4, 1, 1)},
      // The new intent file, the index rewritten with the other line, the save file
      // deleted, the intent done and removed.
      {"ResumeSavedGame", calls(2, 2, 3, 2, 1)},
      // The new intent file, the high-score file, the record file, the intent done
      // and removed.
      {"RecordFinalScore", calls(3, 3, 4, 1, 2)},
  };
  for (const Operation& op : Operations()) {
    EXPECT_EQ(RunClean(op).calls, expected.at(op.name)) << op.name;
  }
}

// Whether the directory holds an intent file, pending or done.
bool HoldsAnIntent(const Files& files) {
  for (const std::string_view name :
       {kIntentFileName, kDoneIntentFileName, kSaveIntentFileName, kDoneSaveIntentFileName}) {
    if (files.contains(std::string(name))) return true;
  }
  return false;
}

// After a failure of an operation that changes two files: without an intent file
// the directory holds both changes or neither, and once the next game has taken the
// lock (it finishes a pending intent first) it does too, with nothing left over.
void ExpectBothOrNeither(const TestContext& t, const Operation& op, const Files& before) {
  const Files clean = RunClean(op).after;
  const auto both_or_neither = [&](const Files& files) {
    return files == before || files == clean;
  };
  const Files right_after = DirectoryFiles(t.dir);
  if (!HoldsAnIntent(right_after)) {
    EXPECT_TRUE(both_or_neither(right_after)) << "one file changed without the other";
  }
  testing::NextGameTakesTheLock(t.dir.path());
  EXPECT_TRUE(both_or_neither(DirectoryFiles(t.dir))) << "the next game left a half change";
}

// One case per call, errno and operation. The names stay within 80 characters for the
// test listing: each failure reaches the error screen and keeps the old files.
class FaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, KeepsOldFiles) {
  const FaultCase& c = GetParam();
  const Operation& op = Operations()[c.operation];
  FaultyFileSystem faulty;
  TestContext t(faulty);
  Prepare(t, op);
  const Files before = DirectoryFiles(t.dir);
  faulty.Fail(c.call, c.errno_value, c.nth - 1);

  std::optional<GameError> failure;
  try {
    op.run(t);
  } catch (const GameError& error) {
    failure = error;
  }
  if (!failure && op.goes_on_after_commit) {
    // The game goes on with the loaded sheet, and the next game to take the lock
    // finishes what is left.
    EXPECT_EQ(t.flow.game.score_sheet.Box(Category::kAces, GameColumn::kGame1), 5);
    ExpectBothOrNeither(t, op, before);
    return;
  }
  ASSERT_TRUE(failure.has_value()) << "the failure was not reported";
  EXPECT_EQ(failure->value(), c.value);
  EXPECT_EQ(failure->location(), op.location);
  if (op.changes_two_files) {
    ExpectBothOrNeither(t, op, before);
    return;
  }

  EXPECT_EQ(
      ReportFailure(t.console, t.files, t.flow.failure_handling, t.flow.game_progress, *failure),
      kFailureExitStatus);
  const std::string location = " " + std::to_string(op.location) + " ";
  const std::string value = " " + std::to_string(Number(c.value)) + " ";
  EXPECT_EQ(testing::RowText(t.screen(), 3).substr(22, 29 + location.size()),
            "An Error has occured at LINE:" + location);
  EXPECT_EQ(testing::RowText(t.screen(), 5).substr(22, 29 + value.size()),
            "The Error value is          :" + value);

  const Files after = DirectoryFiles(t.dir);
  if (c.call == FsCall::kSyncDirectory) {
    // The failing sync comes after its rename: each file is whole, old or new.
    const Files clean = RunClean(op).after;
    for (const auto& [name, bytes] : after) {
      const bool old = before.contains(name) && before.at(name) == bytes;
      const bool renewed = clean.contains(name) && clean.at(name) == bytes;
      EXPECT_TRUE(old || renewed) << name << " is neither its old nor its new content";
    }
    return;
  }
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(EveryCall, FaultTest, ::testing::ValuesIn(AllCases()), CaseName);

// A save file is named by the index only once it is complete: a save that fails while
// its file is written leaves neither the file nor an index line, nor its intent.
TEST(FaultInjectionTest, SaveFailingInItsFileLeavesNoTrace) {
  const Operation& save = Operations()[1];
  FaultyFileSystem faulty;
  TestContext t(faulty);
  Prepare(t, save);
  faulty.Fail(FsCall::kSync, ENOSPC, 1);  // the intent's sync, then the save file's
  EXPECT_THROW(SaveGame(t.services, t.flow), GameError);
  EXPECT_FALSE(t.dir.Exists("AL@@@220.SAV"));
  EXPECT_FALSE(t.dir.Exists(kSaveIntentFileName));
  EXPECT_EQ(t.dir.Read("KUBOLAN.INX"), save.before.at("KUBOLAN.INX"));

  // The same save with the index rewrite failing (a full disk with room for the save
  // file but not the index) removes the complete file, which nothing names; the next
  // save of the player is free to take its name.
  FaultyFileSystem late;
  TestContext u(late);
  Prepare(u, save);
  late.Fail(FsCall::kRename, ENOSPC, 2);  // the intent's, the save file's, the index's
  try {
    SaveGame(u.services, u.flow);
    FAIL() << "saved";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kDiskFull);
  }
  EXPECT_EQ(u.dir.Read("KUBOLAN.INX"), save.before.at("KUBOLAN.INX"));
  EXPECT_FALSE(u.dir.Exists("AL@@@220.SAV"));
  EXPECT_FALSE(u.dir.Exists(kSaveIntentFileName));
  // The fault was the one rename's: the next save goes through.
  u.random.QueueValue(0.0);
  SaveGame(u.services, u.flow);
  EXPECT_EQ(u.dir.Read("KUBOLAN.INX"),
            Crlf({"BOB,BOB@@300.SAV,911220", PaddedName("AL") + ",AL@@@220.SAV,911221"}));
}

}  // namespace
}  // namespace kubo
