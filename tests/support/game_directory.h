// A game directory as the program expects to find it at start-up: the shipped key
// file of the upload records and a configuration file.
#ifndef KUBO_TESTS_SUPPORT_GAME_DIRECTORY_H_
#define KUBO_TESTS_SUPPORT_GAME_DIRECTORY_H_

#include <string>
#include <string_view>

#include "support/temp_directory.h"

namespace kubo::testing {

// The configuration a game directory gets unless a test names its own: one roster
// player, whose number names the upload file 1234.UPL.
inline constexpr std::string_view kDefaultConfig = "PLAYER/1234\r\n";
inline constexpr std::string_view kDefaultUploadFile = "1234.UPL";

// The bytes of a file shipped in data/.
std::string ShippedFile(std::string_view name);

// Writes the shipped KUBOLAN.KEY and `config` as KUBOLAN.CFG into the directory.
void PrepareGameDirectory(const TempDirectory& dir, std::string_view config = kDefaultConfig);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_GAME_DIRECTORY_H_
