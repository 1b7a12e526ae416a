// The fixed names and sizes of the game's own files.
#ifndef KUBO_FILES_GAME_FILE_NAMES_H_
#define KUBO_FILES_GAME_FILE_NAMES_H_

#include <string_view>

namespace kubo {

inline constexpr std::string_view kHighScoreFileName = "KUBOLAN.SCO";  // HighScoreFile
inline constexpr std::string_view kSaveIndexFileName = "KUBOLAN.INX";  // SaveIndex
// A saved game is "<stem><three digits>.SAV"; an upload file "<number>.UPL".
inline constexpr std::string_view kSaveFileExtension = ".SAV";
inline constexpr std::string_view kUploadFileExtension = ".UPL";
// The shipped files: the configuration (with the roster and the upload file's
// number), the instructions text and the key of the upload records.
inline constexpr std::string_view kConfigurationFileName = "KUBOLAN.CFG";
inline constexpr std::string_view kInstructionsFileName = "KUBOLAN.INS";
inline constexpr std::string_view kUploadKeyFileName = "KUBOLAN.KEY";
// The game directory's lock: it holds no data; games that share the directory take it
// around every read-modify-write of a game file.
inline constexpr std::string_view kLockFileName = "KUBOLAN.LCK";
inline constexpr int kHighScoreTableSize = 50;  // HighScoreTableSize

}  // namespace kubo

#endif  // KUBO_FILES_GAME_FILE_NAMES_H_
