// The intent file of a finished game: its score and its upload record change
// together. A game killed at any step between the two leaves an intent that the next
// game to take the lock finishes before anything else, appending the record only
// where it is not there yet; a damaged or planted intent is refused, naming it.
#include "files/score_intent.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/game_file_names.h"
#include "files/high_score_file.h"
#include "files/temporary_file.h"
#include "files/upload_file.h"
#include "flow/main_flow.h"
#include "support/faulty_file_system.h"
#include "support/file_text.h"
#include "support/game_directory.h"
#include "support/temp_directory.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::PaddedName;
using testing::ScoreFileOf;
using testing::TempDirectory;

constexpr UploadKey kKey{3.5, 1.25, 77};
constexpr Date kToday{2026, 12, 21};

std::string AlsRecord() { return BuildUploadRecord(kToday, PaddedName("AL"), 250, kKey); }

// The table before AL's 250, and after it.
std::string OldTable() { return ScoreFileOf({{"ZED", 900}, {"BOB", 120}}); }
std::string NewTable() { return ScoreFileOf({{"ZED", 900}, {"AL", 250}, {"BOB", 120}}); }

// The intent of AL's game on an upload file of one record and a partial one.
ScoreIntent AlsIntent() { return ScoreIntent{"1234.UPL", 2, AlsRecord(), NewTable()}; }

class ScoreIntentTest : public ::testing::Test {
 protected:
  ScoreIntentTest() {
    dir_.Write(kHighScoreFileName, OldTable());
    dir_.Write("1234.UPL", std::string(100, 'r'));
  }
  // What a game does on taking the lock.
  void NextGameTakesTheLock() {
    FileLayer files(dir_.path());
    const DirectoryLock lock = files.LockDirectory();
  }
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
      {"before the table", OldTable(), std::string(100, 'r')},
      {"between the table and the record", NewTable(), std::string(100, 'r')},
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
    EXPECT_FALSE(dir_.Exists(kIntentFileName));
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

TEST_F(ScoreIntentTest, ADamagedOrPlantedIntentIsRefusedNamingIt) {
  dir_.Write("victim.UPL", "keep");
  ScoreIntent elsewhere = AlsIntent();
  elsewhere.upload_file = "../" + std::string(dir_.path()) + "/victim.UPL";
  ScoreIntent short_record = AlsIntent();
  short_record.record.pop_back();
  ScoreIntent no_number = AlsIntent();
  no_number.record_number = 0;
  for (const std::string& text : {IntentFileText(elsewhere), IntentFileText(short_record),
                                  IntentFileText(no_number), std::string("1234.UPL\r\n")}) {
    SCOPED_TRACE(text.substr(0, 40));
    dir_.Write(kIntentFileName, text);
    try {
      NextGameTakesTheLock();
      ADD_FAILURE() << "taken";
    } catch (const GameError& error) {
      EXPECT_EQ(error.file(), std::string(kIntentFileName));
    }
    EXPECT_EQ(dir_.Read(kHighScoreFileName), OldTable());
    EXPECT_EQ(dir_.Read("victim.UPL"), "keep");
    EXPECT_EQ(dir_.Read(kIntentFileName), text);
  }
  // A link there is never followed.
  std::filesystem::remove(dir_.PathOf(kIntentFileName));
  dir_.Write("outside", IntentFileText(AlsIntent()));
  ASSERT_EQ(symlink(dir_.PathOf("outside").c_str(), dir_.PathOf(kIntentFileName).c_str()), 0);
  try {
    NextGameTakesTheLock();
    ADD_FAILURE() << "taken";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), error_value::kPathFileAccessError);
    EXPECT_EQ(error.detail(), "KUBOLAN.PND: a link, not a regular file");
  }
  EXPECT_EQ(dir_.Read(kHighScoreFileName), OldTable());
}

TEST_F(ScoreIntentTest, WithoutARecordOnlyTheTableIsWrittenAndNoIntent) {
  FileLayer files(dir_.path());
  const FinalScoreEntered entered = EnterFinalScore(files, PaddedName("AL"), 250, std::nullopt);
  EXPECT_TRUE(entered.entered);
  EXPECT_EQ(entered.record_number, std::nullopt);
  EXPECT_EQ(dir_.Read(kHighScoreFileName), NewTable());
  EXPECT_EQ(dir_.Read("1234.UPL"), std::string(100, 'r'));
  // The same name and score again change nothing.
  const UploadAppend upload{"1234.UPL", AlsRecord()};
  EXPECT_FALSE(EnterFinalScore(files, PaddedName("AL"), 250, upload).entered);
  EXPECT_EQ(dir_.Read("1234.UPL"), std::string(100, 'r'));
  EXPECT_FALSE(dir_.Exists(kIntentFileName));
}

// Passes every call to the real system and kills its own process (as kill -9 or a
// power loss would end it) just before the `nth` rename or unlink.
class KillingFileSystem : public PosixFileSystem {
 public:
  explicit KillingFileSystem(int nth) : nth_(nth) {}
  int Rename(const std::string& from, const std::string& to) override {
    Step();
    return PosixFileSystem::Rename(from, to);
  }
  int Unlink(const std::string& path) override {
    Step();
    return PosixFileSystem::Unlink(path);
  }

 private:
  void Step() {
    if (++steps_ == nth_) kill(getpid(), SIGKILL);
  }
  int nth_;
  int steps_ = 0;
};

// A game process killed before each step of its two changes: the intent's rename, the
// table's, the record file's, the intent's removal. The next game finds both changes
// or neither, the record once, and no intent left.
TEST_F(ScoreIntentTest, AGameKilledAtAnyStepLeavesBothChangesOrNeither) {
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    dir_.Write(kHighScoreFileName, OldTable());
    dir_.Write("1234.UPL", std::string(100, 'r'));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      KillingFileSystem killing(step);
      FileLayer files(dir_.path(), killing);
      EnterFinalScore(files, PaddedName("AL"), 250, UploadAppend{"1234.UPL", AlsRecord()});
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    NextGameTakesTheLock();
    const bool neither = dir_.Read(kHighScoreFileName) == OldTable() &&
                         dir_.Read("1234.UPL") == std::string(100, 'r');
    const bool both =
        dir_.Read(kHighScoreFileName) == NewTable() && dir_.Read("1234.UPL") == UploadWithRecord();
    EXPECT_TRUE(neither || both);
    // Once the intent was in place, the change is kept.
    if (step > 1) {
      EXPECT_TRUE(both);
    }
    EXPECT_FALSE(dir_.Exists(kIntentFileName));
    // The killed game's temporary file (the one it was about to rename) is its own
    // leftover: only a later game removes it, after a minute.
    for (const std::string& name : dir_.Names()) {
      if (IsTemporaryName(name)) std::filesystem::remove(dir_.PathOf(name));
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
  t.dir.Write("1234.UPL", std::string(100, 'r'));
  t.dir.Write(kIntentFileName, IntentFileText(AlsIntent()));
  testing::FaultyFileSystem full_disk;
  full_disk.Fail(testing::FsCall::kRename, ENOSPC);
  t.ctx.files.UseFileSystem(full_disk);
  try {
    RunStep(Step::kStartUp, t.ctx, {"KUBOLAN.CFG"});
    ADD_FAILURE() << "started";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), error_value::kDiskFull);
    EXPECT_EQ(error.location(), 20);
  }
  EXPECT_EQ(t.dir.Read(kHighScoreFileName), OldTable());
  EXPECT_EQ(t.dir.Read(kIntentFileName), IntentFileText(AlsIntent()));
}

}  // namespace
}  // namespace kubo
