// Naming the upload file and counting its records.
#include "files/upload_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "flow/name_entry.h"
#include "support/file_text.h"
#include "support/test_context.h"
#include "turn/record_final_score.h"

namespace kubo {
namespace {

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
  t.ctx.run.upload_file_name = "1.UPL";
  const std::pair<int, int> cases[] = {{0, 0},   {36, 0},  {37, 0},  {74, 1},  {100, 1},
                                       {111, 2}, {120, 2}, {185, 2}, {186, 3}, {740, 10}};
  for (const auto& [length, count] : cases) {
    t.dir.Write("1.UPL", std::string(length, 'r'));
    t.ctx.run.upload_record_count = CountUploadRecords(t.ctx.files, t.ctx.run.upload_file_name);
    EXPECT_EQ(t.ctx.run.upload_record_count, count) << length;
    EXPECT_EQ(t.dir.Read("1.UPL")->size(), static_cast<std::size_t>(length));
  }
}

TEST(UploadFileTest, CountFailuresAreStartUpFailures) {
  testing::TestContext t;
  t.ctx.run.upload_file_name = "NODIR/1.UPL";
  try {
    t.ctx.run.upload_record_count = CountUploadRecords(t.ctx.files, t.ctx.run.upload_file_name);
    FAIL();
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), error_value::kPathNotFound);
    EXPECT_EQ(error.location(), 0);
  }
}

// A file system on which the upload file may be read but not written, as a
// write-protected file is for anyone but root.
class WriteProtectedUpload : public PosixFileSystem {
 public:
  int Open(const std::string& path, int flags, int mode) override {
    if (path.ends_with("/1.UPL") && (flags & O_ACCMODE) != O_RDONLY) return -EACCES;
    return PosixFileSystem::Open(path, flags, mode);
  }
};

TEST(UploadFileTest, AWriteProtectedFileFailsTheCount) {
  testing::TestContext t;
  t.ctx.run.upload_file_name = "1.UPL";
  t.dir.Write("1.UPL", std::string(74, 'r'));
  WriteProtectedUpload protected_file;
  t.ctx.files.UseFileSystem(protected_file);
  try {
    t.ctx.run.upload_record_count = CountUploadRecords(t.ctx.files, t.ctx.run.upload_file_name);
    FAIL();
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), error_value::kPermissionDenied);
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
    t.ctx.run.upload_file_name = "1.UPL";
    t.ctx.run.roster = {testing::PaddedName("AL")};
    t.ctx.run.roster_count = 1;
    t.ctx.run.player_name = PlayerNameOf("al");
    t.ctx.run.upload_key = UploadKey{3.5, 1.25, 77};
    t.ctx.run.upload_record_count = c.count_at_start_up;
    t.ctx.game.final_score = 250;
    if (c.length) t.dir.Write("1.UPL", std::string(*c.length, 'r'));
    AppendGameUploadRecord(t.ctx);
    const std::string record =
        BuildUploadRecord(t.dates.today, t.ctx.run.player_name, 250, t.ctx.run.upload_key);
    const std::string bytes = t.dir.Read("1.UPL").value_or("");
    ASSERT_EQ(bytes.size(), c.offset + kUploadRecordSize) << c.offset;
    // Bytes short of a whole record before it stay as zeros, as the file system
    // leaves them.
    std::string before(std::min(c.length.value_or(0), c.offset), 'r');
    before.resize(c.offset, '\0');
    EXPECT_EQ(bytes.substr(0, c.offset), before);
    EXPECT_EQ(bytes.substr(c.offset), record);
    EXPECT_EQ(t.ctx.run.upload_record_count,
              static_cast<int16_t>(c.offset / kUploadRecordSize + 1));
  }
}

}  // namespace
}  // namespace kubo
