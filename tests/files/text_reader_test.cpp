// Reading text from its bytes: items, lines, line ends, byte 26 and byte 0, and
// reading past the end.
#include "files/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game_error.h"
#include "support/failure_of.h"

namespace kubo {
namespace {

using testing::FailureOf;

// One read of a reading case: T a text item, N a number item, L a line, E the end
// of the file (text "1" when it is at its end), F a read that fails with 62.
struct Read {
  // A kind outside the five letters is not refused: the last branch of the loop takes it for E and
  // compares the end-of-file answer.
  char kind;
  // What this holds depends on the kind: the expected item or line for T and L, "1" or anything
  // else for E. The word "fail" turns an N or L into a read that must fail, so no case can expect
  // that word as its content.
  std::string text;
  // Looked at for N alone, and compared exactly, so expected values should be ones a double holds
  // without rounding, as 1.5e17 and -0.5 are.
  double number = 0;
};

// The reads of a case run in order on one reader, each starting where the one before it stopped:
// from "A,B,C\r\nD" a text item takes "A", the line read then gets "B,C", and the next item is
// "D". A case may stop before its bytes are used up.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<Read> reads;
};

TEST(TextReaderTest, ReadsItemsAndLines) {
  using namespace std::string_literals;
  // Some literals are split right after an escape because a hex or octal escape takes in the
  // digits that follow: "\x1a" joined to "C" would be read as one longer escape. The case with
  // bytes 0 needs its s suffix too, since a plain literal would end at the first of them.
  const std::vector<ReadCase> cases = {
      {"name and score",
       "JOHN SMITH" + std::string(20, ' ') + ", 180 \r\n",
       {{'T', "JOHN SMITH"}, {'N', "", 180}, {'E', "1"}}},
      {"the writer's example",
       "AL, 250 \r\nBO, 7 \r\n",
       {{'T', "AL"}, {'N', "", 250}, {'T', "BO"}, {'N', "", 7}, {'E', "1"}}},
      {"quoted item keeps blanks and commas",
       "\" A, B \" , 5\r\n",
       {{'T', " A, B "}, {'N', "", 5}, {'E', "1"}}},
      {"quoted item runs over line ends",
       "\"X\r\nY\"\r\nZ\r\n",
       {{'T', "X\r\nY"}, {'T', "Z"}, {'E', "1"}}},
      {"quoted item ended by the file", "\"abc", {{'T', "abc"}, {'E', "1"}}},
      {"quoted item leaves other characters", "\"ab\"cd\r\n", {{'T', "ab"}, {'T', "cd"}}},
      {"Ctrl-Z ends lines",
       "A\r\nB\x1a"
       "C\r\n",
       {{'L', "A"}, {'L', "B"}, {'E', "1"}, {'F', ""}}},
      {"Ctrl-Z ends items",
       "12, 5\x1a"
       "7",
       {{'T', "12"}, {'N', "", 5}, {'E', "1"}, {'F', ""}}},
      // A line feed alone ends items as carriage return and line feed do.
      {"line feed ends a text item", "AB\nCD,X\r\n", {{'T', "AB"}, {'T', "CD"}, {'T', "X"}}},
      {"carriage return after the line feed goes with it",
       "AB\n\rCD\r\nE",
       {{'T', "AB"}, {'T', "CD"}, {'T', "E"}}},
      {"line feed ends a number item",
       "AL, 250 \nBO, 7\n",
       {{'T', "AL"}, {'N', "", 250}, {'T', "BO"}, {'N', "", 7}, {'E', "1"}}},
      {"number item right before a line feed", "5\n\r7", {{'N', "", 5}, {'N', "", 7}, {'E', "1"}}},
      {"index of line-feed lines",
       "AL,AL@@@457.SAV,911220\nBOB,BOB@@300.SAV,911221\n",
       {{'T', "AL"},
        {'T', "AL@@@457.SAV"},
        {'T', "911220"},
        {'T', "BOB"},
        {'T', "BOB@@300.SAV"},
        {'T', "911221"},
        {'E', "1"}}},
      {"empty items ended by line feeds",
       "\n\n5\n",
       {{'T', ""}, {'T', ""}, {'N', "", 5}, {'E', "1"}}},
      {"quoted item keeps a line feed", "\"X\nY\"\nZ\n", {{'T', "X\nY"}, {'T', "Z"}, {'E', "1"}}},
      {"quoted item ended by a line feed and a carriage return",
       "\"X\" \n\rY",
       {{'T', "X"}, {'L', "Y"}, {'E', "1"}}},
      {"bytes 0 dropped",
       "A\0B,1\0"
       "2\r\nC\0D\r\n"s,
       {{'T', "AB"}, {'N', "", 12}, {'L', "CD"}, {'E', "1"}}},
      {"leading tab removed, trailing tab kept", " \tAB\t ,X", {{'T', "AB\t"}, {'T', "X"}}},
      {"empty item", ",5\r\n", {{'T', ""}, {'N', "", 5}, {'E', "1"}}},
      {"number item of text", "abc,7\r\n", {{'N', "", 0}, {'N', "", 7}}},
      {"number item ends at a blank", "1 2\r\n", {{'N', "", 1}, {'N', "", 2}, {'E', "1"}}},
      {"number item with exponent", " 1.5D+17 ,-.5\r\n", {{'N', "", 1.5e17}, {'N', "", -0.5}}},
      {"item keeps the rest of its line", "A,B,C\r\nD", {{'T', "A"}, {'L', "B,C"}, {'T', "D"}}},
      {"line keeps blanks, commas and quotes",
       "  x, \"y\"  \r\nnext",
       {{'L', "  x, \"y\"  "}, {'L', "next"}, {'E', "1"}}},
      {"line feeds end lines", "one\ntwo\n", {{'L', "one"}, {'L', "two"}, {'E', "1"}}},
      {"line feed with a carriage return after it",
       "one\n\rtwo",
       {{'L', "one"}, {'L', "two"}, {'E', "1"}}},
      {"empty lines", "\r\n\r\n", {{'L', ""}, {'E', ""}, {'L', ""}, {'E', "1"}, {'F', ""}}},
      {"carriage return alone ends a line", "a\rb", {{'L', "a"}, {'L', "b"}}},
      {"empty file: text", "", {{'E', "1"}, {'F', ""}}},
      {"empty file: number", "", {{'E', "1"}, {'N', "fail"}}},
      {"empty file: line", "", {{'E', "1"}, {'L', "fail"}}},
      {"only blanks", "   ", {{'E', ""}, {'F', ""}}},
      {"past the last line", "A\r\n", {{'L', "A"}, {'L', "fail"}}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextReader reader(c.bytes, "F.TXT");
    for (const Read& read : c.reads) {
      // F fails whatever its text; N and L do so only when marked.
      const bool fails = read.kind == 'F' || read.text == "fail";
      if (fails) {
        // The reads' results are dropped here, as only the error counts. T and E have no branch: a
        // failing text item is written as F.
        const auto [value, location] = FailureOf([&] {
          if (read.kind == 'N') reader.ReadNumberItem();
          if (read.kind == 'L') reader.ReadLine();
          if (read.kind == 'F') reader.ReadTextItem();
        });
        // Items, numbers and lines all run out with the same error value.
        EXPECT_EQ(value, ErrorValue::kInputPastEndOfFile);
        EXPECT_EQ(location, -1) << "reads report their caller's section";
      } else if (read.kind == 'T') {
        EXPECT_EQ(reader.ReadTextItem(), read.text);
      } else if (read.kind == 'N') {
        EXPECT_EQ(reader.ReadNumberItem(), read.number);
      } else if (read.kind == 'L') {
        EXPECT_EQ(reader.ReadLine(), read.text);
      } else {
        // Blanks still count as content: "   " is not at its end, yet a text item read from it
        // fails.
        EXPECT_EQ(reader.EndOfFile(), read.text == "1");
      }
    }
  }
}

TEST(TextReaderTest, TheFailureNamesTheFile) {
  TextReader reader("", "KUBOLAN.SCO");
  try {
    reader.ReadTextItem();
    // Reached only when the read on empty bytes throws nothing; without it the test would pass
    // unnoticed.
    ADD_FAILURE() << "no failure";
  } catch (const GameError& error) {
    EXPECT_EQ(error.file(), "KUBOLAN.SCO");
  }
}

}  // namespace
}  // namespace kubo
