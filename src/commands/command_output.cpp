// The failure line of the reporting options, and the printing of a command's texts.
#include "commands/command_output.h"

#include <cstdio>

#include "core/number_text.h"
#include "terminal/printable_text.h"

namespace kubo {

std::string FailureLine(std::string_view file_name, const GameError& error, bool utf8) {
  std::string line = "kubolan: " + PrintableText(file_name, utf8) + ": " +
                     ErrorMessage(error.value()) + " (error" + NumberText(Number(error.value())) +
                     ")";
  std::string_view detail = error.detail();
  // The file layer's details start with the name of the file they are about.
  const std::string prefix = std::string(file_name) + ": ";
  if (detail.starts_with(prefix)) detail.remove_prefix(prefix.size());
  if (!detail.empty() && detail != file_name) line += ": " + PrintableText(detail, utf8);
  return line + "\n";
}

int PrintOutput(const CommandOutput& output) {
  std::fwrite(output.out.data(), 1, output.out.size(), stdout);
  std::fwrite(output.err.data(), 1, output.err.size(), stderr);
  return output.status;
}

}  // namespace kubo
