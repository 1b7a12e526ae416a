// The command-line options and their texts.
#include "flow/command_line.h"

#include "rules/fixed_values.h"

namespace kubo {
namespace {

struct OptionEntry {
  std::string_view option;
  CommandAction action;
};

// Matched whole, so --help=1 is a bad option. HelpText is not built from this table: a new entry
// needs its own line there.
constexpr OptionEntry kOptions[] = {
    {"--help", CommandAction::kHelp},
    {"--version", CommandAction::kVersion},
    {"--check-terminal", CommandAction::kCheckTerminal},
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  bool options_ended = false;
  for (const std::string& argument : arguments) {
    // A single dash makes no option: -h is kept as a plain argument, as is everything after a lone
    // --.
    if (options_ended || !argument.starts_with("--")) {
      result.arguments.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // Once an option has set the action, later ones are skipped, known or not, so --version
    // --bogus still gives kVersion; plain arguments go on being collected.
    if (result.action != CommandAction::kPlay) continue;
    // Stands unless the table has the option; a match then replaces the action and clears the
    // text.
    result.action = CommandAction::kBadOption;
    result.bad_option = argument;
    for (const OptionEntry& entry : kOptions) {
      if (argument == entry.option) {
        result.action = entry.action;
        result.bad_option.clear();
      }
    }
  }
  return result;
}

std::string HelpText() {
  return std::string(kProgramName) +
         ": a dice game for one player on an 80x25 text console.\n"
         "\n"
         "Format: KUBOLAN KUBOLAN.CFG\n"
         "\n"
         "  KUBOLAN.CFG       the configuration file, one NAME/NUMBER line per player\n"
         "  --help            show this text\n"
         "  --version         show the program's version\n"
         "  --check-terminal  show whether this terminal can show the game\n";
}

std::string VersionText() {
  return std::string(kProgramName) + " " + std::string(kProgramVersion) + "\n";
}

std::string BadOptionText(std::string_view option) {
  return "kubolan: unknown option " + std::string(option) + "\n" + HelpText();
}

}  // namespace kubo
