// The options of the command line and what each runs.
#include "commands/option_table.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "commands/check_files.h"
#include "commands/check_terminal.h"
#include "commands/command_line.h"
#include "commands/command_output.h"
#include "commands/game_directory_setup.h"
#include "commands/scores_listing.h"
#include "commands/upload_check.h"
#include "files/file_layer.h"
#include "files/file_system.h"

namespace kubo {
namespace {

// The directory a command runs in: the current one.
constexpr std::string_view kCurrentDirectory = ".";

// Members a row does not name keep their defaults, and the others must follow the order in which
// CommandOption declares them. What is set decides how a row is treated: `setting` makes
// ParseCommandLine store the value instead of choosing an action, `run` makes RunsWithoutTerminal
// true, and an action with only `run_on_terminal` goes through RunOnTerminal. The lambdas capture
// nothing, so they convert to plain function pointers and the table can be constexpr.
constexpr CommandOption kOptions[] = {
    {.long_form = "--help",
     .short_form = "-h",
     .ignores_arguments = true,
     .usage = "  -h, --help         show this text\n",
     .example = "  kubolan -h                                 this text\n",
     .run =
         [](const CommandLine&) {
           // The braces fill CommandOutput in its order: status, standard output, standard error.
           return PrintOutput({0, HelpText(), ""});
         }},
    {.long_form = "--version",
     .short_form = "-V",
     .ignores_arguments = true,
     .usage = "  -V, --version      show the program's version\n",
     .example = "  kubolan -V                                 the version\n",
     .run =
         [](const CommandLine&) {
           return PrintOutput({0, VersionText(), ""});
         }},
    {.long_form = "--check-terminal",
     .ignores_arguments = true,
     .usage = "  --check-terminal   show whether this terminal can show the game\n",
     .example = "  kubolan --check-terminal                   the colour and character chart\n",
     .run_on_terminal = RunCheckTerminal},
    {.long_form = "--scores",
     .short_form = "-s",
     .usage = "  -s, --scores       print the high-score table of the current directory\n",
     .example = "  kubolan --scores | head -5                 the five best scores\n",
     .run =
         [](const CommandLine&) {
           const std::string directory(kCurrentDirectory);
           FileLayer files(directory);
           // ListHighScores turns a failure to read the scores into a text and a status, so both
           // outcomes are printed the same way.
           return PrintOutput(ListHighScores(files, LocaleUsesUtf8()));
         }},
    {.long_form = "--check-upload",
     .takes = Takes::kValue,
     .usage = "  --check-upload FILE.UPL [--key KEYFILE]\n"
              "                     check each record of an upload file with the key of\n"
              "                     KUBOLAN.KEY in the current directory, or of KEYFILE:\n"
              "                     status 0 all genuine, 1 some edited or damaged, 2 no check\n",
     .example = "  kubolan --check-upload 1234.UPL --key /srv/bbs/KUBOLAN.KEY\n",
     .run =
         [](const CommandLine& command) {
           // `key_file` holds nothing unless --key was given, and CheckUploadFile then falls back
           // to the default key name. `value` is not empty here, since ParseCommandLine refuses an
           // empty one for an action that takes a value.
           return PrintOutput(CheckUploadFile(std::string(kCurrentDirectory), DefaultFileSystem(),
                                              command.value, command.key_file, LocaleUsesUtf8()));
         }},
    {.long_form = "--key",
     .takes = Takes::kValue,
     .goes_with = "--check-upload",
     .setting = &CommandLine::key_file},
    {.long_form = "--setup",
     .takes = Takes::kValue,
     .usage = "  --setup DIR        make DIR a game directory with the shipped configuration,\n"
              "                     instructions and key file (files already there are kept)\n",
     .example = "  kubolan --setup ~/kubolandia               then: cd ~/kubolandia && kubolan "
                "KUBOLAN.CFG\n",
     .run =
         [](const CommandLine& command) {
           // The program's own path is what the shipped files are found from, so the result does
           // not depend on the directory the command is started in, except that a relative DIR is
           // made below it.
           return PrintOutput(
               SetUpGameDirectory(OwnProgramPath(), command.value, LocaleUsesUtf8()));
         }},
    {.long_form = "--check-files",
     .takes = Takes::kOptionalValue,
     .usage = "  --check-files [DIR]\n"
              "                     check every game file of DIR (the current directory when\n"
              "                     not given) with the game's readers, writing nothing: status\n"
              "                     0 all sound, 1 something damaged, 2 something not checked\n",
     .example = "  kubolan --check-files ~/kubolandia         what is damaged in that directory\n",
     .run =
         [](const CommandLine& command) {
           // `value` is "." when DIR was left out. The lines handed to the callback go to standard
           // error while the check is still running; the texts of the result are printed only
           // after CheckGameFiles has returned.
           return PrintOutput(CheckGameFiles(command.value, DefaultFileSystem(), SystemClock(),
                                             LocaleUsesUtf8(), [](std::string_view line) {
                                               // Written by length, because a string_view need not
                                               // end in a null character.
                                               std::fwrite(line.data(), 1, line.size(), stderr);
                                               // Shows the line at once, even if standard error has
                                               // been given a buffer.
                                               std::fflush(stderr);
                                             }));
         }},
};

}  // namespace

// The span refers to the static array, so pointers to its rows, such as CommandLine::action, stay
// valid while the program runs.
std::span<const CommandOption> CommandOptions() { return kOptions; }

}  // namespace kubo
