// The upload record's bytes and the receiving side's check of them; naming the upload
// file, counting its records and appending one.
#include "files/upload_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "flow/game_end.h"
#include "flow/main_flow.h"
#include "flow/name_entry.h"
#include "support/file_text.h"
#include "support/game_directory.h"
#include "support/next_game.h"
#include "support/test_context.h"

namespace kubo {
namespace {

const UploadKey kTestKey{2, 3, 100};

TEST(UploadRecord, FieldsAndCodesForAFixedGame) {
  const std::string name = "ALICE" + std::string(25, ' ');
  const std::string record = BuildUploadRecord(Date{1991, 12, 21}, name, 250, kTestKey);
  // Date code 1221 * 1221 * 2; name code (100 + 350 + 25 * 32)^2 * 3 without its
  // leading blank; score code 250 * 250 * 2.
  EXPECT_EQ(record, "1221" + name + " 250      " + "4687500   " + " 125000   " + " 2981682  ");
  EXPECT_EQ(record.size(), kUploadRecordSize);
  EXPECT_TRUE(CheckUploadRecord(record, kTestKey));
}

TEST(UploadRecord, EarlyDatesAndLongCodes) {
  const std::string name = "AL" + std::string(28, ' ');
  const UploadKey key{1e9, 1, 0};
  const std::string record = BuildUploadRecord(Date{2027, 1, 5}, name, 5850, key);
  EXPECT_EQ(record.substr(0, 4), "0105");
  // 5850^2 * 1e9 is " 3.42225D+16": cut to its first 10 characters.
  EXPECT_EQ(record.substr(54, 10), " 3.42225D+");
  // The date code reads the date field as 105: 11025000000000 is cut too.
  EXPECT_EQ(record.substr(64, 10), " 110250000");
  EXPECT_TRUE(CheckUploadRecord(record, key));
}

TEST(UploadRecord, EditedRecordsFailTheCheck) {
  const std::string name = "ALICE" + std::string(25, ' ');
  const std::string record = BuildUploadRecord(Date{1991, 12, 21}, name, 250, kTestKey);
  std::string higher_score = record;
  higher_score.replace(34, 10, " 950      ");
  std::string other_name = record;
  other_name[4] = 'B';
  std::string other_day = record;
  other_day[3] = '2';
  // Scores too large to read, or to square for a code.
  std::string unreadable_score = record;
  unreadable_score.replace(34, 10, "1E400     ");
  std::string huge_score = record;
  huge_score.replace(34, 10, "1D200     ");
  for (const std::string& edited :
       {higher_score, other_name, other_day, unreadable_score, huge_score, record.substr(1)}) {
    EXPECT_FALSE(CheckUploadRecord(edited, kTestKey)) << edited;
  }
  EXPECT_FALSE(CheckUploadRecord(record, UploadKey{2, 3, 101}));
}

TEST(UploadFileTest, Names) {
  const std::pair<double, const char*> cases[] = {{1234, "1234.UPL"},
                                                  {1234567890, "12345678.UPL"},
                                                  {0, "0.UPL"},
                                                  {-5, "-5.UPL"},
                                                  {1e16, "1D+16.UPL"}};
  for (const auto& [number, name] : cases) {
    EXPECT_EQ(NameUploadFile(number), name);
  }
}

TEST(UploadFileTest, CountRoundsHalfToEven) {
  testing::TestContext t;
  t.flow.run.contest.upload_file_name = "1.UPL";
  const std::pair<int, int> cases[] = {{0, 0},   {36, 0},  {37, 0},  {74, 1},  {100, 1},
                                       {111, 2}, {120, 2}, {185, 2}, {186, 3}, {740, 10}};
  for (const auto& [length, count] : cases) {
    t.dir.Write("1.UPL", std::string(length, 'r'));
    t.flow.run.contest.upload_record_count =
        CountUploadRecords(t.files, t.flow.run.contest.upload_file_name);
    EXPECT_EQ(t.flow.run.contest.upload_record_count, count) << length;
    EXPECT_EQ(t.dir.Read("1.UPL")->size(), static_cast<std::size_t>(length));
  }
}

// Start-up as the step loop runs it, with a roster whose number `number` names the
// upload file "<number>.UPL": it ends counting that file's records.
void StartUpWithUploadFile(testing::TestContext& t, std::string_view number) {
  testing::PrepareGameDirectory(t.dir, "AL/" + std::string(number) + "\r\n");
  RunStep(Step::kStartUp, t.services, t.flow);
}

// A file system that refuses to open the upload file 1.UPL for writing with
// `errno_value`: EACCES as a write-protected file does for anyone but root, ENOTDIR as
// a path that runs through a file.
class RefusedUpload : public PosixFileSystem {
 public:
  explicit RefusedUpload(int errno_value) : errno_value_(errno_value) {}
  int Open(const std::string& path, int flags, int mode) override {
    if (path.ends_with("/1.UPL") && (flags & O_ACCMODE) != O_RDONLY) return -errno_value_;
    return PosixFileSystem::Open(path, flags, mode);
  }

 private:
  int errno_value_;
};

TEST(UploadFileTest, CountFailuresAreStartUpFailures) {
  RefusedUpload no_path(ENOTDIR);
  testing::TestContext t(no_path);
  try {
    StartUpWithUploadFile(t, "1");
    FAIL();
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kPathNotFound);
    EXPECT_EQ(error.location(), 0);
  }
}

// More records than a 16-bit count holds: 6, naming the file, at start-up's count and
// at the number of the next record alike.
TEST(UploadFileTest, ACountBeyondSixteenBitsNamesTheFile) {
  testing::TestContext t;
  t.dir.Write("1234.UPL", std::string(40000 * kUploadRecordSize, 'r'));
  try {
    StartUpWithUploadFile(t, "1234");
    FAIL();
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kOverflow);
    EXPECT_EQ(error.location(), 0);
    EXPECT_EQ(error.detail(), "1234.UPL: holds 40000 records, more than the game can count");
  }
  EXPECT_EQ(NextRecordNumber(32766 * 74, "1234.UPL"), 32767);
  try {
    NextRecordNumber(32767 * 74, "1234.UPL");
    FAIL();
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kOverflow);
    EXPECT_EQ(error.detail(), "1234.UPL: holds 32767 records, the most the game can count");
  }
}

TEST(UploadFileTest, AWriteProtectedFileFailsTheCount) {
  RefusedUpload protected_file(EACCES);
  testing::TestContext t(protected_file);
  t.dir.Write("1.UPL", std::string(74, 'r'));
  try {
    StartUpWithUploadFile(t, "1");
    FAIL();
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kPermissionDenied);
    EXPECT_EQ(error.location(), 0);
  }
  EXPECT_EQ(t.dir.Read("1.UPL"), std::string(74, 'r'));
}

// The record goes after the records the file holds when it is written, whatever the
// count made at start-up: another game may have appended meanwhile, or the file may
// have been collected.
TEST(UploadFileTest, TheRecordGoesAfterTheFilesRecordsAtThatMoment) {
  struct Case {
    std::optional<std::size_t> length;  // nothing: the file is gone
    int16_t count_at_start_up;
    std::size_t offset;
  };
  const Case cases[] = {
      {0, 0, 0}, {148, 0, 148}, {148, 5, 148}, {100, 1, 74}, {111, 1, 148}, {std::nullopt, 3, 0},
  };
  for (const Case& c : cases) {
    testing::TestContext t;
    t.flow.run.contest.upload_file_name = "1.UPL";
    t.flow.run.contest.roster = {testing::PaddedName("AL")};
    t.flow.run.contest.roster_count = 1;
    t.flow.run.player_name = PlayerNameOf("al");
    t.flow.run.contest.upload_key = testing::kTestKey;
    t.flow.run.contest.upload_record_count = c.count_at_start_up;
    t.dir.Write("KUBOLAN.SCO", testing::ScoreFileText({}));
    if (c.length) t.dir.Write("1.UPL", std::string(*c.length, 'r'));
    ASSERT_TRUE(
        RecordFinalScore(t.files, t.dates, t.flow.run.player_name, t.flow.run.contest, 250));
    const std::string record = BuildUploadRecord(t.dates.today, t.flow.run.player_name, 250,
                                                 t.flow.run.contest.upload_key);
    const std::string bytes = t.dir.Read("1.UPL").value_or("");
    ASSERT_EQ(bytes.size(), c.offset + kUploadRecordSize) << c.offset;
    // Bytes short of a whole record before it stay as zeros, as the file system
    // leaves them.
    std::string before(std::min(c.length.value_or(0), c.offset), 'r');
    before.resize(c.offset, '\0');
    EXPECT_EQ(bytes.substr(0, c.offset), before);
    EXPECT_EQ(bytes.substr(c.offset), record);
    EXPECT_EQ(t.flow.run.contest.upload_record_count,
              static_cast<int16_t>(c.offset / kUploadRecordSize + 1));
  }
}

}  // namespace
}  // namespace kubo
