// Names as the game's files keep them: filled to 30 characters, compared without the
// leading blanks that reading an item drops.
#ifndef KUBO_FILES_NAME_PADDING_H_
#define KUBO_FILES_NAME_PADDING_H_

#include <string>
#include <string_view>

namespace kubo {

inline constexpr std::size_t kNameWidth = 30;

// The name filled on the right with `filler` to 30 characters; a longer name cannot be
// filled and fails with error value 5, naming `file` when the name was read from one.
std::string PadName(std::string_view name, char filler = ' ', std::string_view file = {});

// The name without its leading and trailing blanks, the form in which two names are
// compared.
std::string_view NameKey(std::string_view name);

}  // namespace kubo

#endif  // KUBO_FILES_NAME_PADDING_H_
