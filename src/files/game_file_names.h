// The fixed names and sizes of the game's own files.
#ifndef KUBO_FILES_GAME_FILE_NAMES_H_
#define KUBO_FILES_GAME_FILE_NAMES_H_

#include <string_view>

namespace kubo {

inline constexpr std::string_view kHighScoreFileName = "KUBOLAN.SCO";  // HighScoreFile
inline constexpr std::string_view kSaveIndexFileName = "KUBOLAN.INX";  // SaveIndex
// The game directory's lock: it holds no data; games that share the directory take it
// around every read-modify-write of a game file.
inline constexpr std::string_view kLockFileName = "KUBOLAN.LCK";
inline constexpr int kHighScoreTableSize = 50;  // HighScoreTableSize

}  // namespace kubo

#endif  // KUBO_FILES_GAME_FILE_NAMES_H_
