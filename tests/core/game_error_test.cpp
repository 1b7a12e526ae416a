// Error values: their numbers, their messages, and how a failed expectation shows one.
#include "core/game_error.h"

#include <gtest/gtest.h>

#include <string>

namespace kubo {
namespace {

TEST(GameErrorTest, EachValueHasItsNumberAndMessage) {
  struct Case {
    ErrorValue value;
    int16_t number;
    std::string message;
  };
  const Case cases[] = {
      {ErrorValue::kIllegalFunctionCall, 5, "Illegal function call"},
      {ErrorValue::kOutOfStringSpace, 14, "Out of string space"},
      {ErrorValue::kFileNotFound, 53, "File not found"},
      {ErrorValue::kDiskMediaError, 72, "Disk-media error"},
      {ErrorValue::kPathFileAccessError, 75, "Path/File access error"},
      {ErrorValue::kPathNotFound, 76, "Path not found"},
      // A value the table has no message for, raised or not.
      {ErrorValue::kFileAlreadyOpen, 55, "Unprintable error"},
      {static_cast<ErrorValue>(0), 0, "Unprintable error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(Number(c.value), c.number);
    EXPECT_EQ(ErrorMessage(c.value), c.message);
    EXPECT_EQ(GameError(c.value).what(), c.message);
    EXPECT_EQ(::testing::PrintToString(c.value), std::to_string(c.number));
  }
}

}  // namespace
}  // namespace kubo
