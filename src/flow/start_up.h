// Start-up: the random seed, the command line, the configuration file and its roster,
// and the upload file's name and record count. Hands over to a new sheet.
#ifndef KUBO_FLOW_START_UP_H_
#define KUBO_FLOW_START_UP_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "context/program_context.h"
#include "context/step.h"
#include "files/configuration.h"

namespace kubo {

// What follows a configuration line without a "/" on the screen.
inline constexpr std::string_view kInvalidEntryText = " - Invalid Entry...Read Docs";

// The usage text, written line by line from row 1 of the cleared screen.
inline constexpr std::array<std::string_view, 5> kUsageLines = {
    "", "", "Configuration File NOT Defined!", "", "Format: KUBOLAN KUBOLAN.CFG"};

// The configuration path of the command line (the one argument, leading blanks
// removed, its case kept); empty when the usage text is due.
std::string ConfigPathOf(const std::vector<std::string>& arguments);

// Runs start-up with the arguments after the program name (options removed):
// Step::kNewSheet when the configuration was read, Step::kEnd after the usage text
// or the invalid-entry line.
Step StartUp(ProgramContext& ctx, const std::vector<std::string>& arguments);

}  // namespace kubo

#endif  // KUBO_FLOW_START_UP_H_
