// The command-line options and their texts.
#include "commands/command_line.h"

#include <utility>

#include "core/program_identity.h"

namespace kubo {
namespace {

// How ParseCommandLine treats the argument after an option. kValue takes it whatever it looks like
// and is an error when nothing follows; kOptionalValue leaves another option where it is.
enum class Takes {
  kNothing,
  kValue,
  kOptionalValue,  // the next argument when there is one that is no option
};

struct OptionEntry {
  std::string_view long_form;
  std::string_view short_form;  // empty when the option has none
  CommandAction action;
  Takes takes;
};

// FindOption scans this table. Each spelling has to pass LooksLikeOption, or the argument is filed
// as a file name before the table is consulted: a short form such as "-2" would never be found. A
// new action also needs a case in ParseCommandLine's switch and lines in HelpText.
constexpr OptionEntry kOptions[] = {
    {"--help", "-h", CommandAction::kHelp, Takes::kNothing},
    {"--version", "-V", CommandAction::kVersion, Takes::kNothing},
    {"--check-terminal", "", CommandAction::kCheckTerminal, Takes::kNothing},
    {"--scores", "-s", CommandAction::kScores, Takes::kNothing},
    {"--check-upload", "", CommandAction::kCheckUpload, Takes::kValue},
    {"--setup", "", CommandAction::kSetup, Takes::kValue},
    {"--check-files", "", CommandAction::kCheckFiles, Takes::kOptionalValue},
};

// The directory --check-files checks when it is given none.
constexpr std::string_view kCurrentDirectory = ".";

// Kept out of kOptions because it chooses no action: it only adds a file to --check-upload and may
// stand before or after it.
constexpr std::string_view kKeyOption = "--key";

// Matches the whole argument: "--sco" and "-hV" find nothing, as there are no abbreviations or
// bundled letters. The pointer leads into the static table, so it stays valid.
const OptionEntry* FindOption(std::string_view argument) {
  for (const OptionEntry& entry : kOptions) {
    // An empty short form means none; without the test, an empty argument would match the first
    // entry that has no short form.
    if (argument == entry.long_form ||
        (!entry.short_form.empty() && argument == entry.short_form)) {
      return &entry;
    }
  }
  return nullptr;
}

// Compares ASCII ranges, so the locale plays no part and a byte above 127 is no letter.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether an argument is meant as an option: "--" and a name, or "-" and letters only
// ("-v", "-hV"), known or not. Anything else is a file name: a lone "-", and any
// argument holding a dot, a slash or another character ("-x.cfg", "-/tmp/A.CFG").
bool LooksLikeOption(std::string_view argument) {
  // The bare "--" passes too, so ParseCommandLine has to test for it before the lookup.
  if (argument.starts_with("--")) return true;
  if (argument.size() < 2 || argument[0] != '-') return false;
  for (char c : argument.substr(1)) {
    if (!IsLetter(c)) return false;
  }
  return true;
}

// Starts from a fresh CommandLine, so the arguments, value and key file gathered before the error
// are dropped.
CommandLine UsageError(std::string complaint) {
  CommandLine result;
  result.action = CommandAction::kUsageError;
  result.complaint = std::move(complaint);
  return result;
}

}  // namespace

// Works in two stages: the loop sorts the arguments into action, value, key file and file names,
// then the checks after it judge the combination, when the order no longer matters. "--key K
// --check-upload A.UPL" and the reverse order give the same result.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  bool action_given = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // After "--" even "--help" is a file name.
    if (options_ended || !LooksLikeOption(argument)) {
      result.arguments.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    const bool is_key = argument == kKeyOption;
    const OptionEntry* entry = FindOption(argument);
    // From here on `entry` is null only for --key, so each later use of it has to test `is_key`
    // first.
    if (!is_key && entry == nullptr) return UsageError("unknown option " + argument);
    const bool takes_value = is_key || entry->takes == Takes::kValue;
    if (takes_value && i + 1 == arguments.size()) {
      return UsageError(argument + " needs a value");
    }
    // The value is not examined: "--setup --help" names a directory "--help". Advancing `i` keeps
    // the value from being read again as an option or a file name.
    std::string value = takes_value ? arguments[++i] : "";
    if (!is_key && entry->takes == Takes::kOptionalValue) {
      // "--check-files -s" leaves "-s" for the next round and checks "."; "--check-files games"
      // consumes "games".
      const bool given = i + 1 < arguments.size() && !LooksLikeOption(arguments[i + 1]);
      value = given ? arguments[++i] : std::string(kCurrentDirectory);
    }
    if (is_key) {
      // A repeated --key replaces the earlier one, while among the actions the first stays.
      result.key_file = value;
    } else if (!action_given) {
      // Later actions are still parsed, though their values are dropped: "--help --scores" shows
      // the help, but "--help --bogus" is a usage error.
      action_given = true;
      result.action = entry->action;
      result.value = value;
    }
  }

  // Has to wait for the end of the loop, since --key may come before its action. A --key without
  // any action fails here too, the action then still being kPlay.
  if (result.key_file && result.action != CommandAction::kCheckUpload) {
    return UsageError("--key goes only with --check-upload");
  }
  switch (result.action) {
    case CommandAction::kPlay:
      // An empty list passes, so whoever starts the game has to handle a missing configuration
      // file.
      if (result.arguments.size() > 1) {
        return UsageError("the game takes one configuration file");
      }
      break;
    case CommandAction::kScores:
    case CommandAction::kCheckUpload:
    case CommandAction::kSetup:
    case CommandAction::kCheckFiles:
      if (!result.arguments.empty()) {
        return UsageError("unexpected argument " + result.arguments.front());
      }
      // Catches an explicit "" as in `--setup ""`. --scores is exempt because it takes no value
      // and its `value` is always empty.
      if (result.value.empty() && result.action != CommandAction::kScores) {
        return UsageError("an empty file name");
      }
      break;
    // File names beside these actions are ignored. A usage error has already returned above; its
    // case only completes the switch.
    case CommandAction::kHelp:
    case CommandAction::kVersion:
    case CommandAction::kCheckTerminal:
    case CommandAction::kUsageError:
      break;
  }
  return result;
}

// Written by hand rather than built from kOptions, so a changed option has to be changed in both
// places.
std::string HelpText() {
  return std::string(kProgramName) +
         ": a dice game for one player on an 80x25 text console.\n"
         "\n"
         "Usage: kubolan KUBOLAN.CFG\n"
         "       kubolan OPTION\n"
         "\n"
         "  KUBOLAN.CFG        play, with the game's files in the current directory; the\n"
         "                     configuration file has one NAME/NUMBER line per player\n"
         "  -h, --help         show this text\n"
         "  -V, --version      show the program's version\n"
         "  --check-terminal   show whether this terminal can show the game\n"
         "  -s, --scores       print the high-score table of the current directory\n"
         "  --check-upload FILE.UPL [--key KEYFILE]\n"
         "                     check each record of an upload file with the key of\n"
         "                     KUBOLAN.KEY in the current directory, or of KEYFILE:\n"
         "                     status 0 all genuine, 1 some edited or damaged, 2 no check\n"
         "  --setup DIR        make DIR a game directory with the shipped configuration,\n"
         "                     instructions and key file (files already there are kept)\n"
         "  --check-files [DIR]\n"
         "                     check every game file of DIR (the current directory when\n"
         "                     not given) with the game's readers, writing nothing: status\n"
         "                     0 all sound, 1 something damaged, 2 something not checked\n"
         "\n"
         "Examples:\n"
         "  kubolan KUBOLAN.CFG                        play in the current directory\n"
         "  kubolan -h                                 this text\n"
         "  kubolan -V                                 the version\n"
         "  kubolan --check-terminal                   the colour and character chart\n"
         "  kubolan --scores | head -5                 the five best scores\n"
         "  kubolan --check-upload 1234.UPL --key /srv/bbs/KUBOLAN.KEY\n"
         "  kubolan --setup ~/kubolandia               then: cd ~/kubolandia && kubolan "
         "KUBOLAN.CFG\n"
         "  kubolan --check-files ~/kubolandia         what is damaged in that directory\n";
}

std::string VersionText() {
  return std::string(kProgramName) + " " + std::string(kProgramVersion) + "\n";
}

std::string UsageErrorText(std::string_view complaint) {
  return "kubolan: " + std::string(complaint) + "\n" + std::string(kTryHelpLine) + "\n";
}

}  // namespace kubo
