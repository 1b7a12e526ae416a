// Start-up through a scripted terminal and a temporary game directory: the usage
// text, the configuration cases and the upload file.
#include "flow/start_up.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flow/error_screen.h"
#include "flow/main_flow.h"
#include "support/file_text.h"
#include "support/screen_text.h"
#include "support/test_context.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

using testing::PaddedName;

using testing::ScreenRow;

using testing::RowText;

// Runs start-up against a temporary directory and checks what it leaves behind: the returned step,
// the run's fields, the screen, and the files written. A test writes a configuration, goes through
// Start() or StartWith(), and then inspects the shared context t_; failures arrive as GameError
// and are either caught in place or turned into a value and section by FailureOf(). GoogleTest
// builds a new fixture for each test, so nothing carries over between tests, but repeated starts
// inside one test do share directory, screen and open files.
class StartUpTest : public ::testing::Test {
 protected:
  // Start-up reads the upload key file; every game directory has the shipped one.
  StartUpTest() {
    // Binary mode keeps the line ends as they are on disk. A file that cannot be opened yields an
    // empty string here without an error, so a wrong KUBO_DATA_DIR shows up only later, as failing
    // start-ups.
    std::ifstream key(std::string(KUBO_DATA_DIR) + "/KUBOLAN.KEY", std::ios::binary);
    t_.dir.Write("KUBOLAN.KEY", std::string(std::istreambuf_iterator<char>(key), {}));
  }
  // Start-up as the step loop runs it, in its section.
  Step Start(const std::vector<std::string>& arguments) {
    return RunStep(Step::kStartUp, t_.ctx, arguments);
  }
  // Replaces any KUBOLAN.CFG of an earlier call, so a test can start several times with different
  // contents.
  Step StartWith(std::string_view config) {
    t_.dir.Write("KUBOLAN.CFG", config);
    return Start({"KUBOLAN.CFG"});
  }
  const Screen& screen() { return t_.console.screen(); }
  // The first rows of the screen; the rest must be blank.
  void ExpectScreen(const std::vector<std::string>& rows) {
    // Screen rows count from 1 and the vector from 0, hence rows[row - 1]. Rows past the end of
    // the vector are compared too, which catches leftovers of an earlier screen.
    for (int row = 1; row <= kScreenRows; ++row) {
      const std::string expected =
          row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string();
      EXPECT_EQ(RowText(screen(), row), ScreenRow(expected)) << "row " << row;
    }
  }
  // Gives the error value and the section recorded for it; -1 stands for a failure that carries no
  // section, so it cannot pass for section 0. The files are abandoned before returning, so that a
  // further call in the same test does not start with those of the failed run.
  std::pair<ErrorValue, int> FailureOf(std::string_view config) {
    try {
      StartWith(config);
    } catch (const GameError& error) {
      t_.ctx.files.Abandon();  // as the end of the run would
      return {error.value(), error.location().value_or(-1)};
    }
    ADD_FAILURE() << "no failure";
    return {};
  }

  testing::TestContext t_;
};

TEST_F(StartUpTest, WithoutTheOneArgumentShowsUsage) {
  // An empty or all-blank argument counts as no argument, and two arguments are refused just like
  // none.
  const std::vector<std::vector<std::string>> command_lines = {
      {}, {"A.CFG", "B.CFG"}, {""}, {"   "}};
  for (const auto& arguments : command_lines) {
    SCOPED_TRACE(arguments.size());
    // Stale text on row 10, below the usage text, proves that the screen is cleared in each round.
    t_.console.PrintAt("old text", kLightGreyOnBlack, 10, 1);
    EXPECT_EQ(Start(arguments), Step::kEnd);
    ExpectScreen({"", "", "Configuration File NOT Defined!", "", "Format: KUBOLAN KUBOLAN.CFG"});
  }
  // No file is opened or created.
  EXPECT_EQ(t_.dir.Names(), std::vector<std::string>{"KUBOLAN.KEY"});
  EXPECT_GT(t_.terminal.presents(), 0);  // shown without a wait
}

TEST_F(StartUpTest, ReadsRosterAndPreparesUploadFile) {
  EXPECT_EQ(StartWith("Al/1234\r\nbob smith/99\r\n"), Step::kNewSheet);
  EXPECT_EQ(t_.ctx.run.roster,
            (std::vector<std::string>{PaddedName("Al"), PaddedName("bob smith")}));
  EXPECT_EQ(t_.ctx.run.roster_count, 2);
  EXPECT_EQ(t_.ctx.run.config_path, "KUBOLAN.CFG");
  // The first line names the upload file; the 99 of the second line is not used for it.
  EXPECT_EQ(t_.ctx.run.upload_file_name, "1234.UPL");
  EXPECT_EQ(t_.dir.Read("1234.UPL"), "");
  EXPECT_EQ(t_.ctx.run.upload_record_count, 0);
  EXPECT_EQ(t_.random.seeds, 1);
  EXPECT_EQ(t_.ctx.failure_handling, FailureHandling::kNone);
  ExpectScreen({});
}

TEST_F(StartUpTest, ConfigurationLines) {
  struct Case {
    std::string config;
    std::vector<std::string> roster;
    const char* upload_file_name;
  };
  // The name ends at the first slash, so "A/B/C" leaves "B/C", which has no leading digits and
  // gives 0. Blanks between digits are skipped and a letter ends the number: " 1 2 3abc" gives
  // 123. Ten digits are cut to the first eight. A bare line feed ends a line as well, and \x1a
  // ends the file, so "NO SLASH" after it is not refused. Thirty characters are the longest name
  // accepted.
  const Case cases[] = {
      {"A/B/C\r\n", {PaddedName("A")}, "0.UPL"},
      {"/77\r\n", {PaddedName("")}, "77.UPL"},
      {"X/ 1 2 3abc", {PaddedName("X")}, "123.UPL"},
      {"Y/1234567890\r\n", {PaddedName("Y")}, "12345678.UPL"},
      {"Linux/5\nLine/6\n", {PaddedName("Linux"), PaddedName("Line")}, "5.UPL"},
      {"Z/8\r\nEND/9\x1aNO SLASH", {PaddedName("Z"), PaddedName("END")}, "8.UPL"},
      {std::string(30, 'N') + "/3", {std::string(30, 'N')}, "3.UPL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    EXPECT_EQ(StartWith(c.config), Step::kNewSheet);
    EXPECT_EQ(t_.ctx.run.roster, c.roster);
    EXPECT_EQ(t_.ctx.run.roster_count, static_cast<int16_t>(c.roster.size()));
    EXPECT_EQ(t_.ctx.run.upload_file_name, c.upload_file_name);
    EXPECT_TRUE(t_.dir.Exists(c.upload_file_name));
  }
}

TEST_F(StartUpTest, PathKeepsItsCaseAndLosesLeadingBlanks) {
  t_.dir.Write("kubolan.cfg", "Lower/1\r\n");
  EXPECT_EQ(Start({"  kubolan.cfg"}), Step::kNewSheet);
  EXPECT_EQ(t_.ctx.run.config_path, "kubolan.cfg");
  EXPECT_EQ(t_.ctx.run.roster_count, 1);
  // This half needs a file system that tells upper from lower case.
  try {
    Start({"KUBOLAN.CFG"});
    FAIL() << "the upper-case name does not exist";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kFileNotFound);
  }
}

TEST_F(StartUpTest, LineWithoutSlashEndsWithInvalidEntry) {
  EXPECT_EQ(StartWith("Al/1\r\nBo/2\r\nBOB\r\nCy/3\r\n"), Step::kEnd);
  ExpectScreen({"", "", "BOB - Invalid Entry...Read Docs"});
  // Two good lines came first, yet no upload file appears: it is created only once the whole
  // configuration has passed.
  EXPECT_FALSE(t_.dir.Exists("1.UPL"));
  t_.ctx.files.OpenForInput("KUBOLAN.CFG");  // the configuration file was closed

  // Closes the file this test opened itself, before start-up opens it again.
  t_.ctx.files.CloseAll();
  // An empty line has no slash either, so the message starts with an empty name.
  EXPECT_EQ(StartWith("Al/1\r\nBo/2\r\n\r\n"), Step::kEnd);
  ExpectScreen({"", "", " - Invalid Entry...Read Docs"});
}

TEST_F(StartUpTest, RosterKeepsTenNamesAndChecksEveryLine) {
  std::string config;
  for (int i = 1; i <= 12; ++i) {
    config += "P" + std::to_string(i) + "/" + std::to_string(i) + "\r\n";
  }
  // Twelve valid lines are accepted, but P11 and P12 are dropped without an error.
  EXPECT_EQ(StartWith(config), Step::kNewSheet);
  EXPECT_EQ(t_.ctx.run.roster_count, 10);
  ASSERT_EQ(t_.ctx.run.roster.size(), 10u);
  EXPECT_EQ(t_.ctx.run.roster[9], PaddedName("P10"));

  // The bad line is the thirteenth, so lines are still checked after the roster is full.
  EXPECT_EQ(StartWith(config + "P13 has no slash\r\n"), Step::kEnd);
  ExpectScreen({"", "", "P13 has no slash - Invalid Entry...Read Docs"});
}

TEST_F(StartUpTest, FailuresOfStartUp) {
  EXPECT_EQ(FailureOf(std::string(31, 'N') + "/1\r\n"),
            std::make_pair(ErrorValue::kIllegalFunctionCall, 0));
  // No line leaves the upload file without a name.
  EXPECT_EQ(FailureOf(""), std::make_pair(ErrorValue::kBadFileNameOrNumber, 0));
  // The literal is split because a hex escape takes in all hex digits that follow: "\x1aA" would
  // be read as one escape. With the end mark first, the valid line behind it is not seen and the
  // file counts as empty.
  EXPECT_EQ(FailureOf("\x1a"
                      "A/1\r\n"),
            std::make_pair(ErrorValue::kBadFileNameOrNumber, 0));
}

TEST_F(StartUpTest, EmptyConfigurationNamesItselfAsHoldingNoPlayerLine) {
  t_.dir.Write("MY.CFG", "");
  try {
    StartUp(t_.ctx, {"MY.CFG"});
    ADD_FAILURE() << "started";
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kBadFileNameOrNumber);
    EXPECT_EQ(error.detail(), "MY.CFG: the file holds no player line");
    EXPECT_EQ(error.file(), "MY.CFG");
    t_.ctx.files.Abandon();  // as the end of the run would
  }
}

TEST_F(StartUpTest, KeyFileIsReadAfterTheConfigurationAndBeforeTheUploadFile) {
  EXPECT_EQ(StartWith("Al/1234\r\n"), Step::kNewSheet);
  EXPECT_DOUBLE_EQ(t_.ctx.run.upload_key.name_code_start, 1991);

  // The cast gives the braced list one element type, const char*. The null entry means no key file
  // at all; the other two are files whose contents are refused.
  for (const char* key : {static_cast<const char*>(nullptr), "1,2\r\n", "1D308,1D308,1D308\r\n"}) {
    // A context of its own, since the fixture's directory already holds a good key file.
    testing::TestContext t;
    if (key != nullptr) t.dir.Write("KUBOLAN.KEY", key);
    t.dir.Write("KUBOLAN.CFG", "Al/77\r\n");
    try {
      StartUp(t.ctx, {"KUBOLAN.CFG"});
      ADD_FAILURE() << "started";
    } catch (const GameError& error) {
      EXPECT_EQ(error.value(), key ? ErrorValue::kIllegalFunctionCall : ErrorValue::kFileNotFound);
      ReportFailure(t.ctx, error);
    }
    EXPECT_NE(RowText(t.screen(), 2).find("KUBOLAN.KEY"), std::string::npos)
        << RowText(t.screen(), 2);
    // Nothing was written: the upload file is not created.
    EXPECT_FALSE(t.dir.Exists("77.UPL"));
  }
  // A line without "/" still comes first.
  testing::TestContext t;
  // This directory has no key file either, yet start-up returns kEnd instead of throwing, so the
  // configuration is checked first.
  t.dir.Write("KUBOLAN.CFG", "BOB\r\n");
  EXPECT_EQ(StartUp(t.ctx, {"KUBOLAN.CFG"}), Step::kEnd);
}

TEST_F(StartUpTest, MissingConfigurationEndsInFatalReport) {
  try {
    Start({"NOSUCH.CFG"});
    FAIL();
  } catch (const GameError& error) {
    EXPECT_EQ(error.value(), ErrorValue::kFileNotFound);
    // Reports inside the handler, while the error is at hand; the screen checks below read what
    // this call drew. The section shown is 999, unlike the 0 of the failures in FailuresOfStartUp.
    EXPECT_EQ(ReportFailure(t_.ctx, error), kFailureExitStatus);
  }
  EXPECT_EQ(RowText(screen(), 1),
            ScreenRow("KUBOLANDIA has stopped: File not found (error 53 at LINE 999)"));
  EXPECT_EQ(RowText(screen(), 2), ScreenRow("NOSUCH.CFG: No such file or directory"));
  for (int row = 3; row <= kScreenRows; ++row) EXPECT_EQ(RowText(screen(), row), ScreenRow(""));
}

TEST_F(StartUpTest, ShippedConfigurationReads) {
  std::ifstream in(std::string(KUBO_DATA_DIR) + "/KUBOLAN.CFG", std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Stops here if the shipped file could not be read, which would otherwise look like an empty
  // configuration.
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(StartWith(shipped), Step::kNewSheet);
  EXPECT_GE(t_.ctx.run.roster_count, 1);
  EXPECT_TRUE(t_.dir.Exists(t_.ctx.run.upload_file_name));
}

TEST_F(StartUpTest, StartingTwiceCountsNoRecords) {
  EXPECT_EQ(StartWith("Al/42\r\n"), Step::kNewSheet);
  EXPECT_EQ(t_.ctx.run.upload_record_count, 0);
  // The second start finds 42.UPL already there and must neither count a record nor add to it.
  EXPECT_EQ(StartWith("Al/42\r\n"), Step::kNewSheet);
  EXPECT_EQ(t_.ctx.run.upload_record_count, 0);
  EXPECT_EQ(t_.dir.Read("42.UPL"), "");
}

}  // namespace
}  // namespace kubo
