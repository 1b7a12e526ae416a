// The command-line options.
#include "commands/command_line.h"

#include <gtest/gtest.h>

namespace kubo {
namespace {

// Each row is parsed on its own and checked in three parts: the action chosen, the plain arguments
// left over and the option's value. The rows also fix which action wins: with --help --version the
// first one stands and the result is kHelp, while a file name given before --version stays among
// the leftover arguments.
TEST(CommandLineTest, Actions) {
  struct Case {
    // The words after the program's name. An empty list is valid and means kPlay with nothing left
    // over.
    std::vector<std::string> arguments;
    CommandAction action;
    std::vector<std::string> rest;
    // Empty for actions that take no value. With --check-files it is "." when no directory
    // follows, so a directory left out does not show up here as an empty string.
    std::string value;
  };
  const Case cases[] = {
      {{"KUBOLAN.CFG"}, CommandAction::kPlay, {"KUBOLAN.CFG"}, ""},
      {{}, CommandAction::kPlay, {}, ""},
      {{"--help"}, CommandAction::kHelp, {}, ""},
      {{"-h"}, CommandAction::kHelp, {}, ""},
      {{"-V"}, CommandAction::kVersion, {}, ""},
      {{"KUBOLAN.CFG", "--version"}, CommandAction::kVersion, {"KUBOLAN.CFG"}, ""},
      {{"--check-terminal"}, CommandAction::kCheckTerminal, {}, ""},
      {{"--help", "--version"}, CommandAction::kHelp, {}, ""},
      {{"-s"}, CommandAction::kScores, {}, ""},
      {{"--scores"}, CommandAction::kScores, {}, ""},
      {{"--check-upload", "1234.UPL"}, CommandAction::kCheckUpload, {}, "1234.UPL"},
      // A value is taken as it is, even when it looks like an option.
      {{"--check-upload", "--help"}, CommandAction::kCheckUpload, {}, "--help"},
      {{"--setup", "/tmp/game"}, CommandAction::kSetup, {}, "/tmp/game"},
      // The directory check's directory may be left out: then it is the current one.
      {{"--check-files"}, CommandAction::kCheckFiles, {}, "."},
      {{"--check-files", "/srv/game"}, CommandAction::kCheckFiles, {}, "/srv/game"},
      {{"--check-files", "--version"}, CommandAction::kCheckFiles, {}, "."},
      {{"--", "--help"}, CommandAction::kPlay, {"--help"}, ""},
      {{"--", "-h"}, CommandAction::kPlay, {"-h"}, ""},
      {{"--", "-v"}, CommandAction::kPlay, {"-v"}, ""},
      // Only "-" and letters is an option: a dot, a slash or a digit makes a file name.
      {{"-x.cfg"}, CommandAction::kPlay, {"-x.cfg"}, ""},
      {{"-games/A"}, CommandAction::kPlay, {"-games/A"}, ""},
      {{"-1"}, CommandAction::kPlay, {"-1"}, ""},
      {{"-"}, CommandAction::kPlay, {"-"}, ""},
  };
  // The checks in the loop do not stop the test, so the later rows still run after a mismatch, and
  // the printed argument list tells which row failed.
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.arguments, c.rest) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.value, c.value) << ::testing::PrintToString(c.arguments);
  }
}

// Since --key may stand before the option it belongs to, whether it is allowed can be judged only
// after all arguments have been read.
TEST(CommandLineTest, KeyGoesWithTheUploadCheckInEitherOrder) {
  // The vector type is spelled out because a range-for over a braced list cannot deduce the
  // element type from nested braces.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--check-upload", "1.UPL", "--key", "/srv/K.KEY"},
        std::vector<std::string>{"--key", "/srv/K.KEY", "--check-upload", "1.UPL"}}) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, CommandAction::kCheckUpload);
    EXPECT_EQ(line.value, "1.UPL");
    // This compares an optional with a string: if no key was stored the comparison is simply
    // false, so the check fails without reading an empty optional.
    EXPECT_EQ(line.key_file, "/srv/K.KEY");
  }
  // Without --key the field holds no value at all, which is different from holding an empty name.
  EXPECT_FALSE(ParseCommandLine({"--check-upload", "1.UPL"}).key_file.has_value());
}

// A bad command line comes back as an ordinary result with the action kUsageError and a complaint.
// An unknown option wins even over an earlier valid action: --help --colour is an error, not
// kHelp.
TEST(CommandLineTest, UsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    std::string complaint;
  };
  // A missing value and an empty one are told apart: --setup as the last word needs a value, while
  // --setup followed by "" has one that is refused as an empty file name. The -v after
  // --check-files is read as an option, not as the directory.
  const Case cases[] = {
      {{"A.CFG", "B.CFG"}, "the game takes one configuration file"},
      {{"KUBOLAN", "KUBOLAN.CFG", "extra"}, "the game takes one configuration file"},
      {{"--", "A.CFG", "B.CFG"}, "the game takes one configuration file"},
      {{"--colour"}, "unknown option --colour"},
      {{"--help", "--colour"}, "unknown option --colour"},
      // A short form the program does not know is no longer a configuration file.
      {{"-v"}, "unknown option -v"},
      {{"-x"}, "unknown option -x"},
      {{"-S"}, "unknown option -S"},
      {{"-hV"}, "unknown option -hV"},
      {{"KUBOLAN.CFG", "-v"}, "unknown option -v"},
      {{"--check-upload"}, "--check-upload needs a value"},
      {{"--setup"}, "--setup needs a value"},
      {{"--check-upload", "1.UPL", "--key"}, "--key needs a value"},
      {{"--setup", ""}, "an empty file name"},
      {{"KUBOLAN.CFG", "--key", "K"}, "--key goes only with --check-upload"},
      {{"--scores", "--key", "K"}, "--key goes only with --check-upload"},
      {{"--scores", "KUBOLAN.SCO"}, "unexpected argument KUBOLAN.SCO"},
      {{"--check-upload", "1.UPL", "2.UPL"}, "unexpected argument 2.UPL"},
      {{"--check-files", "A", "B"}, "unexpected argument B"},
      {{"--check-files", "-v"}, "unknown option -v"},
      {{"--check-files", ""}, "an empty file name"},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, CommandAction::kUsageError) << ::testing::PrintToString(c.arguments);
    // The complaint is kept without the program's name or a line end; UsageErrorText adds both,
    // together with the pointer to --help.
    EXPECT_EQ(line.complaint, c.complaint) << ::testing::PrintToString(c.arguments);
  }
}

TEST(CommandLineTest, Texts) {
  EXPECT_EQ(VersionText(), "KUBOLANDIA 1.7\n");
  const std::string help = HelpText();
  EXPECT_TRUE(help.starts_with("KUBOLANDIA: a dice game"));
  // The command as it is typed here, not the DOS form of the usage screen.
  EXPECT_NE(help.find("Usage: kubolan KUBOLAN.CFG\n"), std::string::npos);
  // The search is case-sensitive, so the lower-case command in the usage line does not trip it.
  EXPECT_EQ(help.find("KUBOLAN KUBOLAN.CFG"), std::string::npos);
  // Every option is described and shown in an example.
  for (std::string_view option :
       {"-h, --help", "-V, --version", "--check-terminal", "-s, --scores",
        "--check-upload FILE.UPL [--key KEYFILE]", "--setup DIR", "--check-files [DIR]"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  // The two blanks in front and the one behind tie each match to an example line. The usage line
  // has one blank before "kubolan" and a line end after KUBOLAN.CFG, so it cannot stand in for the
  // first example.
  for (std::string_view example :
       {"  kubolan KUBOLAN.CFG ", "  kubolan -h ", "  kubolan -V ", "  kubolan --check-terminal ",
        "  kubolan --scores ", "  kubolan --check-upload 1234.UPL --key ", "  kubolan --setup ",
        "  kubolan --check-files "}) {
    EXPECT_NE(help.find(example), std::string::npos) << example;
  }
  // A usage error is the complaint and a pointer to --help, never the whole text.
  EXPECT_EQ(UsageErrorText("unknown option -v"),
            "kubolan: unknown option -v\nTry 'kubolan --help' for more information.\n");
}

}  // namespace
}  // namespace kubo
