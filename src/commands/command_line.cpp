// The parse of the command line by the option table, and the usage texts.
#include "commands/command_line.h"

#include <utility>

#include "core/program_identity.h"

namespace kubo {
namespace {

// The directory an optional value stands for when it is left out.
constexpr std::string_view kCurrentDirectory = ".";

// Compares the whole argument with both forms of each row, so a shortened "--ver", a joined
// "--key=FILE" or grouped letters such as "-hV" match nothing. Null makes ParseCommandLine report
// an unknown option; otherwise the pointer is to the table's own row, which CommandLine keeps as
// its action.
const CommandOption* FindOption(std::string_view argument) {
  for (const CommandOption& option : CommandOptions()) {
    // An empty short form means the option has none, so it must not match an empty argument.
    if (argument == option.long_form ||
        (!option.short_form.empty() && argument == option.short_form)) {
      return &option;
    }
  }
  return nullptr;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether an argument is meant as an option: "--" and a name, or "-" and letters only
// ("-v", "-hV"), known or not. Anything else is a file name: a lone "-", and any
// argument holding a dot, a slash or another character ("-x.cfg", "-/tmp/A.CFG").
bool LooksLikeOption(std::string_view argument) {
  // A bare "--" passes here too, which is why ParseCommandLine tests for it before looking the
  // argument up in the table.
  if (argument.starts_with("--")) return true;
  if (argument.size() < 2 || argument[0] != '-') return false;
  for (char c : argument.substr(1)) {
    if (!IsLetter(c)) return false;
  }
  return true;
}

CommandLine UsageError(std::string complaint) {
  CommandLine result;
  result.kind = CommandLine::Kind::kUsageError;
  result.complaint = std::move(complaint);
  return result;
}

}  // namespace

// The loop sorts the arguments into action, settings and file names; the checks of how they go
// together wait until it is done, because a setting may come before its action, as in "--key K
// --check-upload 1.UPL". An unknown option or a missing value ends the parse at once, even after a
// valid action.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options_ended || !LooksLikeOption(argument)) {
      result.arguments.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    const CommandOption* option = FindOption(argument);
    if (option == nullptr) return UsageError("unknown option " + argument);
    std::string value;
    if (option->takes == Takes::kValue) {
      if (i + 1 == arguments.size()) return UsageError(argument + " needs a value");
      // Stepping `i` keeps the loop from reading the value again as an argument. The value may
      // look like an option: "--check-upload --key" asks for a file named "--key".
      value = arguments[++i];
    } else if (option->takes == Takes::kOptionalValue) {
      // In "--check-files --scores" the second argument stays for the next turn of the loop, and
      // the value becomes ".".
      const bool given = i + 1 < arguments.size() && !LooksLikeOption(arguments[i + 1]);
      value = given ? arguments[++i] : std::string(kCurrentDirectory);
    }
    if (option->setting != nullptr) {
      result.*option->setting = value;
    } else if (result.action == nullptr) {
      result.kind = CommandLine::Kind::kAction;
      result.action = option;
      result.value = value;
    }
  }

  for (const CommandOption& option : CommandOptions()) {
    if (option.setting == nullptr || !(result.*option.setting)) continue;
    if (result.action == nullptr || result.action->long_form != option.goes_with) {
      return UsageError(std::string(option.long_form) + " goes only with " +
                        std::string(option.goes_with));
    }
  }
  if (result.action == nullptr) {
    if (result.arguments.size() > 1) return UsageError("the game takes one configuration file");
  } else if (!result.action->ignores_arguments) {
    if (!result.arguments.empty()) {
      return UsageError("unexpected argument " + result.arguments.front());
    }
    // A value left out has already become ".", so only an argument given as empty, such as --setup
    // "", is refused here.
    if (result.action->takes != Takes::kNothing && result.value.empty()) {
      return UsageError("an empty file name");
    }
  }
  return result;
}

// Goes through the table twice, so that all usage lines come before the examples and both keep the
// order of the rows; a row without a text adds nothing.
std::string HelpText() {
  std::string text = std::string(kProgramName) +
                     ": a dice game for one player on an 80x25 text console.\n"
                     "\n"
                     "Usage: kubolan KUBOLAN.CFG\n"
                     "       kubolan OPTION\n"
                     "\n"
                     "  KUBOLAN.CFG        play, with the game's files in the current "
                     "directory; the\n"
                     "                     configuration file has one NAME/NUMBER line per "
                     "player\n";
  for (const CommandOption& option : CommandOptions()) text += option.usage;
  text +=
      "\n"
      "Examples:\n"
      "  kubolan KUBOLAN.CFG                        play in the current directory\n";
  for (const CommandOption& option : CommandOptions()) text += option.example;
  return text;
}

std::string VersionText() {
  return std::string(kProgramName) + " " + std::string(kProgramVersion) + "\n";
}

std::string UsageErrorText(std::string_view complaint) {
  return "kubolan: " + std::string(complaint) + "\n" + std::string(kTryHelpLine) + "\n";
}

}  // namespace kubo
