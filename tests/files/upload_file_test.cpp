// Naming the upload file and counting its records.
#include "files/upload_file.h"

#include <gtest/gtest.h>

#include "support/test_context.h"

namespace kubo {
namespace {

TEST(UploadFileTest, Names) {
  testing::TestContext t;
  const std::pair<double, const char*> cases[] = {{1234, "1234.UPL"},
                                                  {1234567890, "12345678.UPL"},
                                                  {0, "0.UPL"},
                                                  {-5, "-5.UPL"},
                                                  {1e16, "1D+16.UPL"}};
  for (const auto& [number, name] : cases) {
    NameUploadFile(t.ctx, number);
    EXPECT_EQ(t.ctx.run.upload_file_name, name);
  }
}

TEST(UploadFileTest, CountRoundsHalfToEven) {
  testing::TestContext t;
  t.ctx.run.upload_file_name = "1.UPL";
  const std::pair<int, int> cases[] = {{0, 0},   {36, 0},  {37, 0},  {74, 1},  {100, 1},
                                       {111, 2}, {120, 2}, {185, 2}, {186, 3}, {740, 10}};
  for (const auto& [length, count] : cases) {
    t.dir.Write("1.UPL", std::string(length, 'r'));
    CountUploadRecords(t.ctx);
    EXPECT_EQ(t.ctx.run.upload_record_count, count) << length;
    EXPECT_EQ(t.dir.Read("1.UPL")->size(), static_cast<std::size_t>(length));
  }
}

TEST(UploadFileTest, CountFailuresAreStartUpFailures) {
  testing::TestContext t;
  t.ctx.run.upload_file_name = "NODIR/1.UPL";
  try {
    CountUploadRecords(t.ctx);
    FAIL();
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), error_value::kPathNotFound);
    EXPECT_EQ(error.location(), 0);
  }
}

}  // namespace
}  // namespace kubo
