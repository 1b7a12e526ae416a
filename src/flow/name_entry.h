// The name entry: the name under which the player's scores and saved games are kept.
#ifndef KUBO_FLOW_NAME_ENTRY_H_
#define KUBO_FLOW_NAME_ENTRY_H_

#include <optional>
#include <string>
#include <string_view>

#include "terminal/console.h"
#include "turn/step.h"

namespace kubo {

// Reads the name until one is accepted, sets `player_name` to it and goes on to the
// high-score file check.
Step NameEntry(Console& console, std::string& player_name);

// The player_name of a typed name: a-z upper-cased, padded with blanks to 30.
std::string PlayerNameOf(std::string_view typed_name);

// Why a typed name is refused: its length (2 to 30), or (second) a form the score
// files cannot hold; nothing when it is accepted.
enum class NameRefusal { kLength, kForm };
std::optional<NameRefusal> CheckTypedName(std::string_view typed_name);

}  // namespace kubo

#endif  // KUBO_FLOW_NAME_ENTRY_H_
