// Reading the key file of the upload records.
#include "files/upload_key.h"

#include <gtest/gtest.h>

#include "support/test_context.h"

namespace kubo {
namespace {

using testing::TempDirectory;

TEST(UploadKey, ReadsThreeNumbersSeparatedByCommas) {
  TempDirectory dir;
  FileLayer files(dir.path());
  dir.Write("KUBOLAN.KEY", "1.37,0.73,1991\r\n");
  const UploadKey key = ReadUploadKey(files);
  EXPECT_DOUBLE_EQ(key.code_multiplier, 1.37);
  EXPECT_DOUBLE_EQ(key.name_code_multiplier, 0.73);
  EXPECT_DOUBLE_EQ(key.name_code_start, 1991);
}

TEST(UploadKey, TheShippedKeyFileIsValid) {
  const std::string data_dir = KUBO_DATA_DIR;
  FileLayer files(data_dir);
  EXPECT_GT(ReadUploadKey(files).code_multiplier, 0);
}

TEST(UploadKey, MissingOrMalformedFilesFailNamingTheFile) {
  const std::pair<const char*, int16_t> cases[] = {
      {nullptr, error_value::kFileNotFound},
      {"", error_value::kIllegalFunctionCall},
      {"1,2\r\n", error_value::kIllegalFunctionCall},
      {"1,0,3\r\n", error_value::kIllegalFunctionCall},
      {"1,-2,3\r\n", error_value::kIllegalFunctionCall},
      {"one,two,three\r\n", error_value::kIllegalFunctionCall},
  };
  for (const auto& [content, value] : cases) {
    TempDirectory dir;
    FileLayer files(dir.path());
    if (content != nullptr) dir.Write("KUBOLAN.KEY", content);
    try {
      ReadUploadKey(files);
      ADD_FAILURE() << (content ? content : "(missing)");
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), value) << (content ? content : "(missing)");
      EXPECT_NE(error.detail().find("KUBOLAN.KEY"), std::string::npos) << error.detail();
    }
  }
}

}  // namespace
}  // namespace kubo
