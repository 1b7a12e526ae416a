// The intent file of a finished game: its score and its upload record change
// together. A game killed at any step leaves an intent that the next game to take the
// lock finishes before anything else, appending the record only where it is not there
// yet and never once the intent is marked done; an intent that fails its checks is
// moved aside with nothing of it applied, and the games go on.
#include "files/score_intent.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/final_score.h"
#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/save_file.h"
#include "files/shared_change.h"
#include "files/temporary_file.h"
#include "files/upload_file.h"
#include "flow/main_flow.h"
#include "rules/sheet.h"
#include "support/faulty_file_system.h"
#include "support/file_text.h"
#include "support/game_directory.h"
#include "support/next_game.h"
#include "support/scripted_random.h"
#include "support/temp_directory.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::FsCall;
using testing::kTestKey;
using testing::PaddedName;
using testing::ScoreFileOf;
using testing::TempDirectory;

constexpr Date kToday{2026, 12, 21};

std::string AlsRecord() { return BuildUploadRecord(kToday, PaddedName("AL"), 250, kTestKey); }

// The table before AL's 250, and after it.
std::string OldTable() { return ScoreFileOf({{"ZED", 900}, {"BOB", 120}}); }
std::string NewTable() { return ScoreFileOf({{"ZED", 900}, {"AL", 250}, {"BOB", 120}}); }
std::string OldUpload() { return std::string(100, 'r'); }

// The intent of AL's game on an upload file of one record and a partial one.
ScoreIntent AlsIntent() { return ScoreIntent{"1234.UPL", 2, AlsRecord(), NewTable()}; }

// A game's file layer over the directory, checking intents as a run configured with
// 1234.UPL and the tests' key does.
class RunFiles {
 public:
  explicit RunFiles(const TempDirectory& dir, FileSystem& file_system = DefaultFileSystem())
      : files(dir.path(), file_system) {
    files.CarryIntentChecks(&checks_);
  }
  FileLayer files;

 private:
  std::string upload_file_ = "1234.UPL";
  UploadKey key_ = kTestKey;
  IntentChecks checks_{upload_file_, key_};
};

class ScoreIntentTest : public ::testing::Test {
 protected:
  ScoreIntentTest() {
    dir_.Write(kHighScoreFileName, OldTable());
    dir_.Write("1234.UPL", OldUpload());
  }
  void NextGameTakesTheLock() { testing::NextGameTakesTheLock(dir_.path()); }
  // The upload file with AL's record at record 2, over the partial tail.
  std::string UploadWithRecord() { return std::string(74, 'r') + AlsRecord(); }

  TempDirectory dir_;
};

TEST_F(ScoreIntentTest, TheFileReadsBackAsWritten) {
  const std::string text = IntentFileText(AlsIntent());
  EXPECT_TRUE(text.starts_with("1234.UPL\r\n 2 \r\n" + AlsRecord() + "\r\n" + NewTable())) << text;
  const ScoreIntent read = ParseIntentFile(text);
  EXPECT_EQ(read.upload_file, "1234.UPL");
  EXPECT_EQ(read.record_number, 2);
  EXPECT_EQ(read.record, AlsRecord());
  EXPECT_EQ(read.high_scores, NewTable());

  FileLayer files(dir_.path());
  EXPECT_EQ(ReadPendingScore(files), std::nullopt);
  dir_.Write(kIntentFileName, text);
  ASSERT_TRUE(ReadPendingScore(files).has_value());
  EXPECT_EQ(ReadPendingScore(files)->high_scores, NewTable());
}

TEST_F(ScoreIntentTest, ALeftIntentIsFinishedOnceWhateverWasDone) {
  struct Case {
    const char* left_at;
    std::string table;
    std::string upload;
  };
  const Case cases[] = {
      {"before the table", OldTable(), OldUpload()},
      {"between the table and the record", NewTable(), OldUpload()},
      // The record is not appended a second time.
      {"before the intent's removal", NewTable(), UploadWithRecord()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left_at);
    dir_.Write(kHighScoreFileName, c.table);
    dir_.Write("1234.UPL", c.upload);
    dir_.Write(kIntentFileName, IntentFileText(AlsIntent()));
    NextGameTakesTheLock();
    EXPECT_EQ(dir_.Read(kHighScoreFileName), NewTable());
    EXPECT_EQ(dir_.Read("1234.UPL"), UploadWithRecord());
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"1234.UPL", "KUBOLAN.LCK", "KUBOLAN.SCO"}));
  }
  // A file collected and removed meanwhile starts again at record 1; one that grew
  // meanwhile (a game that knew no intent) keeps its records and gets this one after.
  dir_.Write(kIntentFileName, IntentFileText(AlsIntent()));
  std::filesystem::remove(dir_.PathOf("1234.UPL"));
  NextGameTakesTheLock();
  EXPECT_EQ(dir_.Read("1234.UPL"), AlsRecord());
  dir_.Write(kIntentFileName, IntentFileText(AlsIntent()));
  dir_.Write("1234.UPL", std::string(3 * 74, 'x'));
  NextGameTakesTheLock();
  EXPECT_EQ(dir_.Read("1234.UPL"), std::string(3 * 74, 'x') + AlsRecord());
}

// Once the record is on the disk the intent is marked done: a game that finds it done
// only removes it, even when the upload file was collected meanwhile, so the record is
// never appended a second time.
TEST_F(ScoreIntentTest, ADoneIntentIsRemovedWithoutASecondAppend) {
  dir_.Write(kHighScoreFileName, NewTable());
  dir_.Write(kDoneIntentFileName, IntentFileText(AlsIntent()));
  std::filesystem::remove(dir_.PathOf("1234.UPL"));
  NextGameTakesTheLock();
  EXPECT_EQ(dir_.Read(kHighScoreFileName), NewTable());
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"KUBOLAN.LCK", "KUBOLAN.SCO"}));
}

// An intent is checked whole before anything in it is applied; one that fails is moved
// aside unchanged, each to a name of its own, and the game goes on: the next finished
// game and the next save are made as ever.
TEST_F(ScoreIntentTest, DamagedIntentsAreMovedAsideWithNothingApplied) {
  dir_.Write("victim.UPL", "keep");
  const auto changed = [](auto change) {
    ScoreIntent intent = AlsIntent();
    change(intent);
    return IntentFileText(intent);
  };
  // An empty entry, then one the board could never show.
  const std::string hidden_score =
      testing::ScoreFileText({testing::ScoreEntry("ZED", 900), testing::EmptyScoreEntry(),
                              testing::ScoreEntry("B", 99999999)});
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"bytes that are no table", changed([](ScoreIntent& i) { i.high_scores = "\x01\x02 no"; })},
      {"a hidden score the board cannot show",
       changed([&](ScoreIntent& i) { i.high_scores = hidden_score; })},
      {"a record that fails the key's check",
       changed([](ScoreIntent& i) { i.record.replace(35, 1, "9"); })},
      {"another upload file", changed([](ScoreIntent& i) { i.upload_file = "9999.UPL"; })},
      {"a file elsewhere",
       changed([&](ScoreIntent& i) { i.upload_file = "../" + dir_.path() + "/victim.UPL"; })},
      {"a short record", changed([](ScoreIntent& i) { i.record.pop_back(); })},
      {"no record number", changed([](ScoreIntent& i) { i.record_number = 0; })},
      {"a file cut short", "1234.UPL\r\n"},
      {"an empty file", ""},
  };
  int moved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write(kIntentFileName, c.bytes);
    NextGameTakesTheLock();
    ++moved;
    const std::string aside =
        "KUBOLAN.PND.DAMAGED" + (moved > 1 ? "." + std::to_string(moved) : std::string());
    EXPECT_EQ(dir_.Read(aside), c.bytes);
    EXPECT_FALSE(dir_.Exists(kIntentFileName));
    EXPECT_EQ(dir_.Read(kHighScoreFileName), OldTable());
    EXPECT_EQ(dir_.Read("1234.UPL"), OldUpload());
    EXPECT_FALSE(dir_.Exists("9999.UPL"));
    EXPECT_EQ(dir_.Read("victim.UPL"), "keep");
  }
  // A link there is moved aside as the link it is; what it points at is never read.
  dir_.Write("outside", IntentFileText(AlsIntent()));
  ASSERT_EQ(symlink(dir_.PathOf("outside").c_str(), dir_.PathOf(kIntentFileName).c_str()), 0);
  NextGameTakesTheLock();
  const std::string aside = "KUBOLAN.PND.DAMAGED." + std::to_string(moved + 1);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.PathOf(aside)));
  EXPECT_FALSE(dir_.Exists(kIntentFileName));
  EXPECT_EQ(dir_.Read(kHighScoreFileName), OldTable());

  // The games go on: a score and its record, and a save.
  RunFiles run(dir_);
  EXPECT_TRUE(
      EnterFinalScore(run.files, PaddedName("AL"), 250, UploadAppend{"1234.UPL", AlsRecord()})
          .entered);
  EXPECT_EQ(dir_.Read(kHighScoreFileName), NewTable());
  EXPECT_EQ(dir_.Read("1234.UPL"), UploadWithRecord());
  GameState game;
  ResetSheet(game);
  testing::ScriptedRandom random;
  random.QueueValue(0.5);
  const std::string saved = SaveGame(run.files, PaddedName("AL"), game, random, kToday);
  EXPECT_TRUE(dir_.Exists(saved));
  EXPECT_FALSE(dir_.Exists(kIntentFileName));
}

// A layer that knows no run's configuration cannot check an intent: it leaves one as it
// stands, neither applied nor moved aside.
TEST_F(ScoreIntentTest, WithoutTheRunsChecksAnIntentIsLeftAsItStands) {
  dir_.Write(kIntentFileName, IntentFileText(AlsIntent()));
  FileLayer files(dir_.path());
  ChangeSharedFiles(files, [] {});
  EXPECT_EQ(dir_.Read(kIntentFileName), IntentFileText(AlsIntent()));
  EXPECT_EQ(dir_.Read(kHighScoreFileName), OldTable());
}

TEST_F(ScoreIntentTest, WithoutARecordOnlyTheTableIsWrittenAndNoIntent) {
  RunFiles run(dir_);
  const FinalScoreEntered entered = EnterFinalScore(run.files, PaddedName("AL"), 250, std::nullopt);
  EXPECT_TRUE(entered.entered);
  EXPECT_EQ(entered.record_number, std::nullopt);
  EXPECT_EQ(dir_.Read(kHighScoreFileName), NewTable());
  EXPECT_EQ(dir_.Read("1234.UPL"), OldUpload());
  // The same name and score again change nothing.
  const UploadAppend upload{"1234.UPL", AlsRecord()};
  EXPECT_FALSE(EnterFinalScore(run.files, PaddedName("AL"), 250, upload).entered);
  EXPECT_EQ(dir_.Read("1234.UPL"), OldUpload());
  EXPECT_FALSE(dir_.Exists(kIntentFileName));
}

// The calls of a finished game's two changes that a kill may come before: each write,
// rename and delete.
constexpr FsCall kKillCalls[] = {FsCall::kWrite, FsCall::kRename, FsCall::kUnlink};

// A game process killed with SIGKILL right before each write, rename and delete of its
// two changes: the intent, the table, the record file, the intent marked done and
// removed. The next game finds both changes or neither, the record once, and nothing
// of the intent left; once the intent is in place, the change is kept. Killed once the
// intent is marked done, and the upload file collected before the next game: the next
// game appends nothing to the new one.
TEST_F(ScoreIntentTest, AGameKilledAtAnyStepLeavesBothChangesOrNeither) {
  testing::FaultyFileSystem counting;
  {
    RunFiles run(dir_, counting);
    EnterFinalScore(run.files, PaddedName("AL"), 250, UploadAppend{"1234.UPL", AlsRecord()});
  }
  for (const FsCall call : kKillCalls) {
    for (int nth = 1; nth <= counting.calls(call); ++nth) {
      for (const bool collected : {false, true}) {
        SCOPED_TRACE(std::string(testing::FsCallName(call)) + " #" + std::to_string(nth) +
                     (collected ? ", upload file collected" : ""));
        dir_.Write(kHighScoreFileName, OldTable());
        dir_.Write("1234.UPL", OldUpload());
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
          testing::FaultyFileSystem killing;
          killing.KillAt(call, nth - 1);
          RunFiles run(dir_, killing);
          EnterFinalScore(run.files, PaddedName("AL"), 250, UploadAppend{"1234.UPL", AlsRecord()});
          _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        const bool intent_in_place = dir_.Exists(kIntentFileName);
        const bool done = dir_.Exists(kDoneIntentFileName);
        const std::optional<std::string> upload_left = dir_.Read("1234.UPL");
        if (collected) std::filesystem::remove(dir_.PathOf("1234.UPL"));
        NextGameTakesTheLock();
        const bool neither =
            dir_.Read(kHighScoreFileName) == OldTable() && upload_left == OldUpload();
        const bool both = dir_.Read(kHighScoreFileName) == NewTable();
        EXPECT_TRUE(neither || both);
        if (intent_in_place || done) {
          EXPECT_TRUE(both);
        }
        if (!collected) {
          EXPECT_EQ(dir_.Read("1234.UPL"), both ? UploadWithRecord() : OldUpload());
        } else if (done) {
          // Marked done: the record was on the disk, and is never written again.
          EXPECT_FALSE(dir_.Exists("1234.UPL"));
        }
        EXPECT_FALSE(dir_.Exists(kIntentFileName));
        EXPECT_FALSE(dir_.Exists(kDoneIntentFileName));
        // The killed game's temporary file (the one it was about to rename) is its own
        // leftover: only a later game removes it, after a minute.
        for (const std::string& name : dir_.Names()) {
          if (IsTemporaryName(name)) std::filesystem::remove(dir_.PathOf(name));
        }
      }
    }
  }
}

// Finishing a left intent is part of the end of a game whichever step takes the lock:
// a failure of it at start-up's count reports the section of a game's end (20), not
// start-up's (0), and leaves the intent for the next game.
TEST(ScoreIntentSectionTest, FinishingALeftIntentFailsInTheSectionOfAGamesEnd) {
  testing::TestContext t;
  testing::PrepareGameDirectory(t.dir, "AL/1234\r\n");
  t.dir.Write(kHighScoreFileName, OldTable());
  t.dir.Write("1234.UPL", OldUpload());
  // The intent of AL's game with the shipped key, which start-up reads.
  FileLayer files(t.dir.path());
  const UploadKey key = ReadUploadKey(files, kUploadKeyFileName);
  const ScoreIntent intent{"1234.UPL", 2, BuildUploadRecord(kToday, PaddedName("AL"), 250, key),
                           NewTable()};
  t.dir.Write(kIntentFileName, IntentFileText(intent));
  testing::FaultyFileSystem full_disk;
  full_disk.Fail(testing::FsCall::kRename, ENOSPC);
  t.ctx.files.UseFileSystem(full_disk);
  try {
    RunStep(Step::kStartUp, t.ctx, {"KUBOLAN.CFG"});
    ADD_FAILURE() << "started";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kDiskFull);
    EXPECT_EQ(error.location(), 20);
  }
  EXPECT_EQ(t.dir.Read(kHighScoreFileName), OldTable());
  EXPECT_EQ(t.dir.Read(kIntentFileName), IntentFileText(intent));
}

}  // namespace
}  // namespace kubo
