// The fixed names and sizes of the game's own files.
#ifndef KUBO_FILES_GAME_FILE_NAMES_H_
#define KUBO_FILES_GAME_FILE_NAMES_H_

#include <cstddef>
#include <string_view>

namespace kubo {

// The high-score file and the save index.
inline constexpr std::string_view kHighScoreFileName = "KUBOLAN.SCO";
inline constexpr std::string_view kSaveIndexFileName = "KUBOLAN.INX";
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
// A finished game's pending change of the high-score file and the upload file, while
// it is under way or when it was cut short (files/score_intent.h).
inline constexpr std::string_view kIntentFileName = "KUBOLAN.PND";
// A save's or a resume's pending change of a save file and the save index
// (files/save_intent.h).
inline constexpr std::string_view kSaveIntentFileName = "KUBOLAN.SVP";
// The names an intent file has once every change it holds is made, until it is
// removed (files/intent_file.h).
inline constexpr std::string_view kDoneIntentFileName = "KUBOLAN.PND.DONE";
inline constexpr std::string_view kDoneSaveIntentFileName = "KUBOLAN.SVP.DONE";
// The entries of the high-score file.
inline constexpr int kHighScoreTableSize = 50;

// Whether `name` (a directory before it does not count) is one of the names the game
// rewrites or deletes in a shared directory, where a link is never followed, not even
// to read it: the high-score file, the save index, the lock, the intent files (pending
// or done), every save file and every upload file (the configuration, the instructions
// and the key, which the game only reads, may be links).
constexpr bool IsSharedFileName(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return name == kHighScoreFileName || name == kSaveIndexFileName || name == kLockFileName ||
         name == kIntentFileName || name == kSaveIntentFileName || name == kDoneIntentFileName ||
         name == kDoneSaveIntentFileName || name.ends_with(kSaveFileExtension) ||
         name.ends_with(kUploadFileExtension);
}

}  // namespace kubo

#endif  // KUBO_FILES_GAME_FILE_NAMES_H_
