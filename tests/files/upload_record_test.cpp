// The upload record's bytes and the receiving side's check of them.
#include "files/upload_record.h"

#include <gtest/gtest.h>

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
  for (const std::string& edited : {higher_score, other_name, other_day, record.substr(1)}) {
    EXPECT_FALSE(CheckUploadRecord(edited, kTestKey)) << edited;
  }
  EXPECT_FALSE(CheckUploadRecord(record, UploadKey{2, 3, 101}));
}

}  // namespace
}  // namespace kubo
