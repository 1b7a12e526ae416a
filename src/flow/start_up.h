// Start-up: the random seed, the command line, the configuration file and its roster,
// and the upload file's name and record count. Hands over to a new sheet.
#ifndef KUBO_FLOW_START_UP_H_
#define KUBO_FLOW_START_UP_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/random_source.h"
#include "files/configuration.h"
#include "files/file_layer.h"
#include "flow/run_values.h"
#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// What follows a configuration line without a "/" on the screen.
inline constexpr std::string_view kInvalidEntryText = " - Invalid Entry...Read Docs";

// The usage text, written line by line from row 1 of the cleared screen.
inline constexpr std::array<std::string_view, 5> kUsageLines = {
    "", "", "Configuration File NOT Defined!", "", "Format: KUBOLAN KUBOLAN.CFG"};

// The configuration path of the command line (the one argument, leading blanks
// removed, its case kept); empty when the usage text is due.
std::string ConfigPathOf(const std::vector<std::string>& arguments);

// Runs start-up with the arguments after the program name (options removed): seeds
// `random`, sets `config_path` and reads the configuration's roster and upload file,
// the upload key and the upload file's record count into `contest`, each as soon as it
// is read (the upload file's count already finishes a pending score intent against the
// name and key read before it). Step::kNewSheet when the configuration was read,
// Step::kEnd after the usage text or the invalid-entry line.
Step StartUp(Console& console, RandomSource& random, FileLayer& files,
             const std::vector<std::string>& arguments, std::string& config_path, Contest& contest);

}  // namespace kubo

#endif  // KUBO_FLOW_START_UP_H_
