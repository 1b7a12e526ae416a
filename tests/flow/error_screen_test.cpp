// The error screen's rows, the fatal report, and how a failure ends the run: the
// section it names, the report chosen by the handling in force, the files dropped.
#include "flow/error_screen.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "support/screen_text.h"
#include "support/test_context.h"
#include "terminal/keyboard_input_ended.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

using testing::ScreenRow;

using testing::RowBackgrounds;
using testing::RowForegrounds;
using testing::RowText;

// Columns count from 1: column 23 puts 22 blanks before the text. A column of 0 would turn into a
// huge string length and throw.
std::string At(int column, std::string_view text) {
  return ScreenRow(std::string(column - 1, ' ') + std::string(text));
}

// The error names no file and has no detail, so the error screen shows no file line for it. The
// section is recorded by hand here; in the flow it comes from InSection.
GameError Failure(ErrorValue value, int32_t location) {
  GameError error(value);
  error.RecordLocation(location);
  return error;
}

// A new context for each test gives it its own console, directory and file layer. Inside one test
// they carry over from case to case, which is why the loops draw or clear before each report.
class ErrorScreenTest : public ::testing::Test {
 protected:
  const Screen& screen() { return t_.console.screen(); }
  testing::TestContext t_;
};

// The rows of the error screen for a failure of section 999 with value 53, and the
// line of the failing file's name and cause when there is one.
std::vector<std::string> ExpectedRows(std::string_view file_line) {
  // The index is the screen row less one: rows[2] is row 3 with the section, rows[4] is row 5 with
  // the value. The 20 rows listed here leave index 20, row 21, for the file line.
  std::vector<std::string> rows = {
      ScreenRow(""),
      ScreenRow(""),
      At(23, "An Error has occured at LINE: 999 "),
      ScreenRow(""),
      At(23, "The Error value is          : 53 "),
      ScreenRow(""),
      At(20, "Please note the two numbers above and report them,"),
      At(20, "with what you were doing, to the maintainers of"),
      At(20, "KUBOLANDIA, so that the fault can be found and mended."),
      ScreenRow(""),
      ScreenRow(""),
      At(20, "Sorry for any inconvenience this may have"),
      At(20, "caused. We try to test everything but on"),
      At(20, "occasion we do miss something.  We make "),
      At(20, "every effort to correct the problem as soon"),
      At(20, "as we receive notification. Please include"),
      At(20, "as much information as possible such as:"),
      At(20, "what you were entering or what the game was"),
      At(20, "doing when the error occured."),
      ScreenRow(""),
  };
  // Rows 22 and on are filled with blanks up to kScreenRows, because ExpectWholeScreen indexes the
  // vector by row without checking its size.
  rows.push_back(file_line.empty() ? ScreenRow("") : At(20, file_line));
  while (rows.size() < kScreenRows) rows.push_back(ScreenRow(""));
  return rows;
}

// Expects one entry in `rows` for each screen row. The colours are compared as one hex digit per
// column, so 'E' and '1' stand for the Colours{14, 1} the tests print with before the error screen
// is drawn. EXPECT rather than ASSERT lets a single run list all the rows that differ.
void ExpectWholeScreen(const Screen& screen, const std::vector<std::string>& rows) {
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(RowText(screen, row), rows[row - 1]) << "row " << row;
    EXPECT_EQ(RowForegrounds(screen, row), std::string(kScreenColumns, 'E')) << "row " << row;
    EXPECT_EQ(RowBackgrounds(screen, row), std::string(kScreenColumns, '1')) << "row " << row;
  }
}

TEST_F(ErrorScreenTest, ExactRowsInTheColoursLastSet) {
  // This print sets the colours the error screen must take over. Its text also lies on row 12,
  // where the expected rows have only the screen's own text, so a board left standing would fail
  // the comparison.
  t_.console.PrintAt("board", Colours{14, 1}, 12, 40);
  ErrorScreen(t_.console, Failure(ErrorValue::kFileNotFound, 999));
  ExpectWholeScreen(screen(), ExpectedRows(""));
  EXPECT_EQ(screen().cursor_row(), 20);

  // A failure of no file shows no file line, even with a detail.
  GameError no_file(ErrorValue::kFileNotFound, "number out of range");
  // With two arguments the text is a detail without a file; the form with three arguments, used in
  // the next test, names a file and its cause.
  no_file.RecordLocation(999);
  ErrorScreen(t_.console, no_file);
  ExpectWholeScreen(screen(), ExpectedRows(""));
}

TEST_F(ErrorScreenTest, FailureOfAFileNamesItAndTheCauseOnRowTwentyOne) {
  // The pointer to the directory check follows the file's message where both fit in
  // the row's 60 columns; a longer message stands alone.
  const std::string pointer = "; run kubolan --check-files";
  // The pointer has 27 columns and "KUBOLAN.SCO: " has 13. A cause of 20 makes 13 + 20 + 27 = 60
  // and just fits; one of 21 makes 61, and the pointer is left out whole instead of being cut. The
  // saved game's message has 40 columns, and 67 would be too many.
  struct Case {
    std::string file;
    std::string cause;
    std::string row;
  };
  const Case cases[] = {
      {"KUBOLAN.SCO", "the file ends early", "KUBOLAN.SCO: the file ends early" + pointer},
      {"KUBOLAN.SCO", std::string(20, 'x'), "KUBOLAN.SCO: " + std::string(20, 'x') + pointer},
      {"KUBOLAN.SCO", std::string(21, 'x'), "KUBOLAN.SCO: " + std::string(21, 'x')},
      {"ANN@@500.SAV", "no box of the game is open", "ANN@@500.SAV: no box of the game is open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Printed again for each case, so that the colours are set and the screen has something to
    // clear, whatever the case before left on it.
    t_.console.PrintAt("board", Colours{14, 1}, 12, 40);
    GameError error(ErrorValue::kFileNotFound, c.file, c.cause);
    error.RecordLocation(999);
    ErrorScreen(t_.console, error);
    ExpectWholeScreen(screen(), ExpectedRows(c.row));
  }
}

TEST_F(ErrorScreenTest, FileLineIsCutToSixtyAndShowsEveryByteAsItsGlyph) {
  t_.console.PrintAt("board", Colours{14, 1}, 12, 40);
  // A name holding an escape sequence and a bell shows their glyphs, never the bytes.
  GameError error(ErrorValue::kFileNotFound, "\x1b[2J\x07.SCO", std::string(70, 'x'));
  error.RecordLocation(999);
  ErrorScreen(t_.console, error);
  // The arrow and the bullet are one column each but three bytes each in UTF-8, so the width has
  // to be counted in glyphs: 1 + 3 + 1 + 4 for the name, 2 for the colon and blank, and 49 of the
  // 70 x's make 60.
  const std::string shown = "\xe2\x86\x90[2J\xe2\x80\xa2.SCO: " + std::string(49, 'x');
  std::vector<std::string> rows = ExpectedRows("");
  // 19 blanks, the 60 columns shown and one blank fill the 80 columns of row 21.
  rows[20] = std::string(19, ' ') + shown + " ";
  ExpectWholeScreen(screen(), rows);
}

TEST_F(ErrorScreenTest, WhatCameOfTheGameTakesTheFreeRowsFromTwentyOneToTwentyThree) {
  // At 60 columns a row, the 130 break into 60, 60 and 10. Words after them join the 10 on the
  // third row; when "a" has already taken the first row, the last 10 find no row and are dropped.
  const std::string unbroken(130, 'x');
  // These 38 columns and the pointer's 27 would make 65, so the line stands without the pointer.
  const std::string file_line = "KUBOLAN.INS: No such file or directory";
  struct Case {
    const char* what;
    bool of_a_file;  // the failure names KUBOLAN.INS, else the keyboard input ended
    std::string outcome;
    std::vector<std::string> rows;  // from row 21 on
  };
  // The failed save breaks before its bracket because the text up to "Disk full" has 47 columns,
  // and a blank with the 13 of "(KUBOLAN.INX:" would reach 61.
  const Case cases[] = {
      {"outside a game", false, "", {}},
      {"a save",
       false,
       "keyboard input ended; game saved as ANN@@220.SAV",
       {"keyboard input ended; game saved as ANN@@220.SAV"}},
      {"a failed save, broken at a blank",
       false,
       "keyboard input ended; game NOT saved: Disk full (KUBOLAN.INX: No space left on device)",
       {"keyboard input ended; game NOT saved: Disk full",
        "(KUBOLAN.INX: No space left on device)"}},
      {"a word longer than the rows",
       false,
       unbroken + " and more",
       {std::string(60, 'x'), std::string(60, 'x'), std::string(10, 'x') + " and more"}},
      {"more than three rows",
       false,
       "a " + unbroken,
       {"a", std::string(60, 'x'), std::string(60, 'x')}},
      {"below the file's line",
       true,
       "The game was saved as ANN@@220.SAV.",
       {file_line, "The game was saved as ANN@@220.SAV."}},
      {"below the file's line, in the two rows left",
       true,
       "The game was NOT saved: " + unbroken,
       {file_line, "The game was NOT saved:", std::string(60, 'x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t_.console.PrintAt("board", Colours{14, 1}, 12, 40);
    GameError error = KeyboardInputEnded();
    if (c.of_a_file)
      error = GameError(ErrorValue::kFileNotFound, "KUBOLAN.INS", "No such file or directory");
    error.RecordLocation(c.of_a_file ? 999 : 10000);
    error.RecordOutcome(c.outcome);
    ErrorScreen(t_.console, error);
    std::vector<std::string> rows = ExpectedRows("");
    // ExpectedRows is written for section 999 and value 53, so the keyboard failure needs its own
    // rows 3 and 5.
    if (!c.of_a_file) {
      rows[2] = At(23, "An Error has occured at LINE: 10000 ");
      rows[4] = At(23, "The Error value is          : 57 ");
    }
    // Index 20 is row 21. A failure of a file has its file line as the first entry, which leaves
    // rows 22 and 23 for the outcome.
    for (std::size_t i = 0; i < c.rows.size(); ++i) rows[20 + i] = At(20, c.rows[i]);
    ExpectWholeScreen(screen(), rows);
  }
}

// A number that is not negative shows a blank in its sign's place and another after it, as in " 20
// ". An error without a recorded section shows as section 0.
TEST_F(ErrorScreenTest, NumbersKeepTheirSignPositionAndTrailingBlank) {
  ErrorScreen(t_.console, Failure(ErrorValue::kInputPastEndOfFile, 20));
  EXPECT_EQ(RowText(screen(), 3), At(23, "An Error has occured at LINE: 20 "));
  EXPECT_EQ(RowText(screen(), 5), At(23, "The Error value is          : 62 "));
  ErrorScreen(t_.console, GameError(ErrorValue::kOutOfMemory));  // no section recorded
  EXPECT_EQ(RowText(screen(), 3), At(23, "An Error has occured at LINE: 0 "));
}

TEST_F(ErrorScreenTest, FatalReportNamesMessageAndNonZeroLocation) {
  // The text leaves the cursor in the middle of row 1. The report must neither clear the screen
  // nor continue that row, so it starts on row 2, and the second report follows on row 3 with its
  // detail on row 4.
  t_.console.WriteText("abc");
  FatalErrorReport(t_.console, Failure(ErrorValue::kIllegalFunctionCall, 0));
  EXPECT_EQ(RowText(screen(), 1), ScreenRow("abc"));
  EXPECT_EQ(RowText(screen(), 2),
            ScreenRow("KUBOLANDIA has stopped: Illegal function call (error 5)"));
  GameError detailed(ErrorValue::kDiskFull, "KUBOLAN.SCO: No space left on device");
  detailed.RecordLocation(999);
  FatalErrorReport(t_.console, detailed);
  EXPECT_EQ(RowText(screen(), 3),
            ScreenRow("KUBOLANDIA has stopped: Disk full (error 61 at LINE 999)"));
  EXPECT_EQ(RowText(screen(), 4), ScreenRow("KUBOLAN.SCO: No space left on device"));
}

TEST_F(ErrorScreenTest, FatalReportStartsOnACleanRowBelowEverythingDrawn) {
  // The name field of the sign-in screen: the cursor in it, a note below it.
  t_.console.PrintAt("______", kLightGreyOnBlack, 17, 25);
  t_.console.PrintAt("NOTE: the .CFG file.", kLightGreyOnBlack, 20, 10);
  // Printing nothing only moves the cursor back to row 17. A report placed by the cursor would
  // land on row 18, above the note; it has to go below the lowest row drawn, 20, and so on row 21.
  t_.console.PrintAt("", kLightGreyOnBlack, 17, 25);
  FatalErrorReport(t_.console, Failure(ErrorValue::kDeviceIoError, 999));
  EXPECT_EQ(RowText(screen(), 20), At(10, "NOTE: the .CFG file."));
  EXPECT_EQ(RowText(screen(), 21),
            ScreenRow("KUBOLANDIA has stopped: Device I/O error (error 57 at LINE 999)"));

  // Text down to the bottom row: the screen scrolls up to make a clean row.
  t_.console.ClearScreen();
  t_.console.PrintAt("bottom", kLightGreyOnBlack, 25, 1);
  t_.console.PrintAt("", kLightGreyOnBlack, 3, 1);
  FatalErrorReport(t_.console, Failure(ErrorValue::kIllegalFunctionCall, 0));
  // The text has moved up two rows, from 25 to 23, and the report stands directly below it on 24.
  EXPECT_EQ(RowText(screen(), 23), ScreenRow("bottom"));
  EXPECT_EQ(RowText(screen(), 24),
            ScreenRow("KUBOLANDIA has stopped: Illegal function call (error 5)"));
}

TEST_F(ErrorScreenTest, HandlingInForceChoosesTheReport) {
  struct Case {
    FailureHandling handling;
    bool error_screen;
  };
  for (const Case c :
       {Case{FailureHandling::kNone, false}, Case{FailureHandling::kErrorScreen, true}}) {
    t_.console.ClearScreen();
    t_.ctx.failure_handling = c.handling;
    // Counted before the report, so that the comparison below shows the report itself presented
    // the screen.
    const int presents = t_.terminal.presents();
    EXPECT_EQ(ReportFailure(t_.ctx, Failure(ErrorValue::kFileNotFound, 999)), kFailureExitStatus);
    EXPECT_EQ(RowText(screen(), 3).starts_with(std::string(22, ' ') + "An Error"), c.error_screen);
    EXPECT_EQ(RowText(screen(), 1).starts_with("KUBOLANDIA has stopped"), !c.error_screen);
    EXPECT_GT(t_.terminal.presents(), presents);  // sent to the terminal before the end
  }
}

TEST_F(ErrorScreenTest, FailureInsideSharedOperationNamesThatOperation) {
  t_.ctx.failure_handling = FailureHandling::kErrorScreen;
  // A step of section 20 whose shared operations fail: FormatNumberField and
  // OpenForInput report their own section; a read reports its caller's.
  const auto section_of = [&](auto&& body) {
    // Gives the section recorded in the failure, -1 when a failure has none and -2 when the body
    // did not fail, so neither can be taken for a section. A section recorded inside the body must
    // survive the InSection(20) around it.
    try {
      InSection(20, body);
    } catch (const GameError& error) {
      return error.location().value_or(-1);
    }
    return -2;
  };
  EXPECT_EQ(section_of([&] { FormatNumberField(-3, 4); }), 999);
  EXPECT_EQ(section_of([&] { t_.ctx.files.OpenForInput("KUBOLAN.INS"); }), 999);
  // The file has one line, so the second ReadLine runs past the end. The read records no section
  // of its own, and InSection fills in 20.
  t_.dir.Write("SHORT.SCO", "AL, 5 \r\n");
  EXPECT_EQ(section_of([&] {
              TextReader& input = t_.ctx.files.OpenForInput("SHORT.SCO");
              input.ReadLine();
              input.ReadLine();
            }),
            20);
  // The body above failed before closing SHORT.SCO, so the file layer has to let go of it before
  // the next opening.
  t_.ctx.files.Abandon();
  try {
    InSection(999, [&] { t_.ctx.files.OpenForInput("KUBOLAN.INS"); });
  } catch (const GameError& error) {
    ReportFailure(t_.ctx, error);
  }
  EXPECT_EQ(RowText(screen(), 3), At(23, "An Error has occured at LINE: 999 "));
  EXPECT_EQ(RowText(screen(), 5), At(23, "The Error value is          : 53 "));
}

TEST_F(ErrorScreenTest, ReportingDropsUnwrittenRecords) {
  t_.dir.Write("1234.UPL", "old");
  t_.ctx.failure_handling = FailureHandling::kErrorScreen;
  t_.ctx.files.OpenRecordFile("1234.UPL");
  // The record is still unwritten when the failure is reported. The old bytes must stay as they
  // were, and the directory must list no second file beside them.
  t_.ctx.files.WriteRecord(2, "half a re");
  ReportFailure(t_.ctx, Failure(ErrorValue::kDiskFull, 20));
  EXPECT_EQ(t_.dir.Read("1234.UPL"), "old");
  EXPECT_EQ(t_.dir.Names(), std::vector<std::string>{"1234.UPL"});
}

// A length_error becomes its own value, while a runtime_error stands for exceptions without one
// and becomes an illegal function call. A GameError passes through with its section kept.
TEST(AsGameErrorTest, ExceptionsBecomeErrorValues) {
  EXPECT_EQ(AsGameError(std::bad_alloc()).value(), ErrorValue::kOutOfMemory);
  EXPECT_EQ(AsGameError(std::length_error("x")).value(), ErrorValue::kOutOfStringSpace);
  EXPECT_EQ(AsGameError(std::runtime_error("x")).value(), ErrorValue::kIllegalFunctionCall);
  EXPECT_EQ(AsGameError(Failure(ErrorValue::kInputPastEndOfFile, 20)).location(), 20);
  // Inside a section the language's own failures get that section.
  try {
    // InSection must turn the exception into a GameError on its way out; a bare bad_alloc would
    // miss the handler below and fail the test.
    InSection(20, [] { throw std::bad_alloc(); });
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kOutOfMemory);
    EXPECT_EQ(error.location(), 20);
  }
}

}  // namespace
}  // namespace kubo
