// Filling and comparing names.
#include "files/name_padding.h"

#include "core/game_error.h"

namespace kubo {

std::string PadName(std::string_view name, char filler, std::string_view file) {
  // Must come before the resize, which would cut a longer name to 30 characters without a word;
  // exactly 30 still passes.
  if (name.size() > kNameWidth) {
    const std::string cause = "the name \"" + std::string(name) + "\" is longer than " +
                              std::to_string(kNameWidth) + " characters";
    if (!file.empty()) throw GameError(ErrorValue::kIllegalFunctionCall, file, cause);
    throw GameError(ErrorValue::kIllegalFunctionCall, cause);
  }
  std::string padded(name);
  padded.resize(kNameWidth, filler);
  return padded;
}

// The result is a view into the characters of `name`, so it must not outlive them.
std::string_view NameKey(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  // Blanks alone give an empty key.
  if (first == std::string_view::npos) return {};
  const std::size_t last = name.find_last_not_of(' ');
  // For "  AL " first is 2 and last is 3, so 2 characters are kept.
  return name.substr(first, last - first + 1);
}

}  // namespace kubo
