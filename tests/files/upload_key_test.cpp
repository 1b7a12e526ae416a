// Reading the key file of the upload records.
#include "files/upload_key.h"

#include <gtest/gtest.h>

#include <string>

#include "files/upload_file.h"
#include "rules/totals.h"
#include "support/test_context.h"

namespace kubo {
namespace {

using testing::TempDirectory;

// The record whose codes are computed from the largest values: 31 December, the
// highest grand total and a name of 30 bytes of code 255.
std::string ExtremeRecord(const UploadKey& key) {
  return BuildUploadRecord(Date{1999, 12, 31}, std::string(30, '\xff'), kHighestGrandTotal, key);
}

TEST(UploadKey, ReadsThreeNumbersSeparatedByCommas) {
  TempDirectory dir;
  FileLayer files(dir.path());
  dir.Write("KUBOLAN.KEY", "1.37,0.73,1991\r\n");
  const UploadKey key = ReadUploadKey(files, kUploadKeyFileName);
  EXPECT_DOUBLE_EQ(key.code_multiplier, 1.37);
  EXPECT_DOUBLE_EQ(key.name_code_multiplier, 0.73);
  EXPECT_DOUBLE_EQ(key.name_code_start, 1991);
}

TEST(UploadKey, TheShippedKeyFileIsValidThoughItsCodesAreCut) {
  const std::string data_dir = KUBO_DATA_DIR;
  FileLayer files(data_dir);
  const UploadKey key = ReadUploadKey(files, kUploadKeyFileName);
  EXPECT_GT(key.code_multiplier, 0);
  // The name code of the largest name sum is longer than its field and is cut to 10.
  const std::string record = ExtremeRecord(key);
  EXPECT_EQ(record.size(), kUploadRecordSize);
  EXPECT_TRUE(CheckUploadRecord(record, key));
}

TEST(UploadKey, AcceptedFormsGiveFiniteCodesForEveryRecord) {
  const char* const accepted[] = {
      "1.37,0.73,1991\r\n",
      "1.37,0.73,1991\n",
      "1.37,0.73,1991",
      " 1.37 ,0.73 ,  1991  \r\n",
      "1.37,0.73,1991\r\n\x1a",  // a byte 26 ends the file
      ".5,2.,3E2\r\n",
      "1D-3,2,3\r\n",
      // The largest keys whose codes stay finite for every possible record.
      "1D300,1,1\r\n",
      "1,1D300,1\r\n",
      "1,1,1D154\r\n",
  };
  for (const char* content : accepted) {
    SCOPED_TRACE(content);
    const UploadKey key = ParseUploadKey(content, kUploadKeyFileName);
    EXPECT_NO_THROW(ExtremeRecord(key));
  }
}

TEST(UploadKey, MalformedContentFailsWithFiveNamingTheFile) {
  const char* const refused[] = {
      "",
      "\r\n",
      "1,2\r\n",
      "1,2,3,4\r\n",  // a fourth value
      "1,,3\r\n",
      "1.37abc,0.73,1991\r\n",
      "one,two,three\r\n",
      "1,0,3\r\n",
      "1,-2,3\r\n",
      "+1,2,3\r\n",
      "&H10,2,3\r\n",
      "1,2,3E\r\n",
      "1,2,3\t\r\n",
      "1,2,3\r",  // a carriage return alone is no line end
      "1,2,3\r\n\r\n",
      "1,2,3\n\n",
      "1,2,3\r\nmore\r\n",
      "1,2\r\n3\r\n",
      "1D400,1,1\r\n",  // too large to read at all
      // Codes that would overflow for the largest date, score or name sum.
      "1D308,1D308,1D308\r\n",
      "1D301,1,1\r\n",
      "1,1D301,1\r\n",
      "1,1,1D155\r\n",
  };
  for (const char* content : refused) {
    SCOPED_TRACE(content);
    try {
      ParseUploadKey(content, kUploadKeyFileName);
      ADD_FAILURE() << "accepted";
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), ErrorValue::kIllegalFunctionCall);
      EXPECT_EQ(error.file(), "KUBOLAN.KEY");
      EXPECT_TRUE(error.detail().starts_with("KUBOLAN.KEY: ")) << error.detail();
    }
  }
}

TEST(UploadKey, MissingOrMalformedFilesFailNamingTheFile) {
  const std::pair<const char*, ErrorValue> cases[] = {
      {nullptr, ErrorValue::kFileNotFound},
      {"1.37abc,0.73,1991\r\n", ErrorValue::kIllegalFunctionCall},
  };
  for (const auto& [content, value] : cases) {
    TempDirectory dir;
    FileLayer files(dir.path());
    if (content != nullptr) dir.Write("KUBOLAN.KEY", content);
    try {
      ReadUploadKey(files, kUploadKeyFileName);
      ADD_FAILURE() << (content ? content : "(missing)");
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), value) << (content ? content : "(missing)");
      EXPECT_EQ(error.file(), "KUBOLAN.KEY");
    }
  }
}

TEST(UploadKey, AKeyFileOfAnotherNameIsReadAndNamedInItsFailures) {
  TempDirectory dir;
  FileLayer files(dir.path());
  dir.Write("BBS.KEY", "2.5,1.75,1234\n");
  const UploadKey key = ReadUploadKey(files, "BBS.KEY");
  EXPECT_EQ(key.code_multiplier, 2.5);
  EXPECT_EQ(key.name_code_start, 1234);
  dir.Write("BBS.KEY", "2.5,1.75\n");
  try {
    ReadUploadKey(files, dir.PathOf("BBS.KEY"));
    ADD_FAILURE() << "a key of two numbers was taken";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kIllegalFunctionCall);
    EXPECT_EQ(error.file(), dir.PathOf("BBS.KEY"));
    EXPECT_TRUE(error.detail().starts_with(dir.PathOf("BBS.KEY") + ": 2 numbers"))
        << error.detail();
  }
  EXPECT_FALSE(dir.Exists("KUBOLAN.KEY"));
}

}  // namespace
}  // namespace kubo
