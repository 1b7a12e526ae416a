// The command-line options.
#include "commands/command_line.h"

#include <gtest/gtest.h>

namespace kubo {
namespace {

// What the command line asks for: "play", "usage error", or the action's long form.
std::string ActionOf(const CommandLine& line) {
  switch (line.kind) {
    case CommandLine::Kind::kPlay:
      return "play";
    case CommandLine::Kind::kAction:
      return std::string(line.action->long_form);
    case CommandLine::Kind::kUsageError:
      return "usage error";
  }
  return "";
}

TEST(CommandLineTest, Actions) {
  struct Case {
    std::vector<std::string> arguments;
    std::string action;
    std::vector<std::string> rest;
    std::string value;
  };
  const Case cases[] = {
      {{"KUBOLAN.CFG"}, "play", {"KUBOLAN.CFG"}, ""},
      {{}, "play", {}, ""},
      {{"--help"}, "--help", {}, ""},
      {{"-h"}, "--help", {}, ""},
      {{"-V"}, "--version", {}, ""},
      {{"KUBOLAN.CFG", "--version"}, "--version", {"KUBOLAN.CFG"}, ""},
      {{"--check-terminal"}, "--check-terminal", {}, ""},
      {{"--help", "--version"}, "--help", {}, ""},
      {{"-s"}, "--scores", {}, ""},
      {{"--scores"}, "--scores", {}, ""},
      {{"--check-upload", "1234.UPL"}, "--check-upload", {}, "1234.UPL"},
      // A value is taken as it is, even when it looks like an option.
      {{"--check-upload", "--help"}, "--check-upload", {}, "--help"},
      {{"--setup", "/tmp/game"}, "--setup", {}, "/tmp/game"},
      // The directory check's directory may be left out: then it is the current one.
      {{"--check-files"}, "--check-files", {}, "."},
      {{"--check-files", "/srv/game"}, "--check-files", {}, "/srv/game"},
      {{"--check-files", "--version"}, "--check-files", {}, "."},
      {{"--", "--help"}, "play", {"--help"}, ""},
      {{"--", "-h"}, "play", {"-h"}, ""},
      {{"--", "-v"}, "play", {"-v"}, ""},
      // Only "-" and letters is an option: a dot, a slash or a digit makes a file name.
      {{"-x.cfg"}, "play", {"-x.cfg"}, ""},
      {{"-games/A"}, "play", {"-games/A"}, ""},
      {{"-1"}, "play", {"-1"}, ""},
      {{"-"}, "play", {"-"}, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(ActionOf(line), c.action) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.arguments, c.rest) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.value, c.value) << ::testing::PrintToString(c.arguments);
  }
}

TEST(CommandLineTest, KeyGoesWithTheUploadCheckInEitherOrder) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--check-upload", "1.UPL", "--key", "/srv/K.KEY"},
        std::vector<std::string>{"--key", "/srv/K.KEY", "--check-upload", "1.UPL"}}) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(ActionOf(line), "--check-upload");
    EXPECT_EQ(line.value, "1.UPL");
    EXPECT_EQ(line.key_file, "/srv/K.KEY");
  }
  EXPECT_FALSE(ParseCommandLine({"--check-upload", "1.UPL"}).key_file.has_value());
}

TEST(CommandLineTest, UsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    std::string complaint;
  };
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
    EXPECT_EQ(ActionOf(line), "usage error") << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.complaint, c.complaint) << ::testing::PrintToString(c.arguments);
  }
}

TEST(CommandLineTest, Texts) {
  EXPECT_EQ(VersionText(), "KUBOLANDIA 1.7\n");
  const std::string help = HelpText();
  EXPECT_TRUE(help.starts_with("KUBOLANDIA: a dice game"));
  // The command as it is typed here, not the DOS form of the usage screen.
  EXPECT_NE(help.find("Usage: kubolan KUBOLAN.CFG\n"), std::string::npos);
  EXPECT_EQ(help.find("KUBOLAN KUBOLAN.CFG"), std::string::npos);
  // Every action is described and shown in an example, in the table's order; a
  // setting is described with its action.
  EXPECT_NE(help.find("  kubolan KUBOLAN.CFG "), std::string::npos);
  std::size_t usage_at = 0;
  for (const CommandOption& option : CommandOptions()) {
    SCOPED_TRACE(option.long_form);
    if (option.setting != nullptr) {
      const CommandOption* action = nullptr;
      for (const CommandOption& other : CommandOptions()) {
        if (other.long_form == option.goes_with && other.setting == nullptr) action = &other;
      }
      ASSERT_NE(action, nullptr) << "a setting for no action";
      EXPECT_NE(action->usage.find(" [" + std::string(option.long_form) + " "), std::string::npos);
      EXPECT_NE(action->example.find(" " + std::string(option.long_form) + " "), std::string::npos);
      continue;
    }
    EXPECT_NE(option.run == nullptr, option.run_on_terminal == nullptr) << "runs one way";
    const std::string forms = option.short_form.empty() ? std::string(option.long_form)
                                                        : std::string(option.short_form) + ", " +
                                                              std::string(option.long_form);
    EXPECT_TRUE(option.usage.starts_with("  " + forms)) << option.usage;
    EXPECT_TRUE(option.example.starts_with("  kubolan " + std::string(option.short_form) + " ") ||
                option.example.starts_with("  kubolan " + std::string(option.long_form) + " "))
        << option.example;
    const std::size_t found = help.find(option.usage, usage_at);
    EXPECT_NE(found, std::string::npos);
    usage_at = found;
    EXPECT_NE(help.find(option.example, help.find("Examples:")), std::string::npos);
  }
  // A usage error is the complaint and a pointer to --help, never the whole text.
  EXPECT_EQ(UsageErrorText("unknown option -v"),
            "kubolan: unknown option -v\nTry 'kubolan --help' for more information.\n");
}

}  // namespace
}  // namespace kubo
