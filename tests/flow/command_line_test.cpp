// The command-line options.
#include "flow/command_line.h"

#include <gtest/gtest.h>

namespace kubo {
namespace {

// Each row gives the arguments, the action expected and the arguments that must remain. With
// --help ahead of --version, help is chosen. A bare -- ends the options and is itself dropped, so
// the --help behind it stays as an argument; -x.cfg, with its single dash, is kept as one too.
TEST(CommandLineTest, Actions) {
  struct Case {
    std::vector<std::string> arguments;
    CommandAction action;
    std::vector<std::string> rest;
  };
  const Case cases[] = {
      {{"KUBOLAN.CFG"}, CommandAction::kPlay, {"KUBOLAN.CFG"}},
      {{}, CommandAction::kPlay, {}},
      {{"--help"}, CommandAction::kHelp, {}},
      {{"KUBOLAN.CFG", "--version"}, CommandAction::kVersion, {"KUBOLAN.CFG"}},
      {{"--check-terminal"}, CommandAction::kCheckTerminal, {}},
      {{"--help", "--version"}, CommandAction::kHelp, {}},
      {{"--", "--help"}, CommandAction::kPlay, {"--help"}},
      {{"-x.cfg"}, CommandAction::kPlay, {"-x.cfg"}},
      {{"--colour"}, CommandAction::kBadOption, {}},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.arguments, c.rest) << ::testing::PrintToString(c.arguments);
  }
  // The rejected option is reported with its dashes and, as the table shows, does not stay among
  // the remaining arguments.
  EXPECT_EQ(ParseCommandLine({"--colour"}).bad_option, "--colour");
}

TEST(CommandLineTest, Texts) {
  EXPECT_EQ(VersionText(), "KUBOLANDIA 1.7\n");
  const std::string help = HelpText();
  EXPECT_NE(help.find("Format: KUBOLAN KUBOLAN.CFG\n"), std::string::npos);
  EXPECT_TRUE(help.starts_with("KUBOLANDIA: a dice game"));
  EXPECT_TRUE(BadOptionText("--x").starts_with("kubolan: unknown option --x\n"));
}

}  // namespace
}  // namespace kubo
