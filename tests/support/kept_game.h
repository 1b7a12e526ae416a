// The game an end of the run keeps: ANN's two quick turns saved under the name its
// draw of 0 gives, and the check that the directory keeps it for her next sign-in.
#ifndef KUBO_TESTS_SUPPORT_KEPT_GAME_H_
#define KUBO_TESTS_SUPPORT_KEPT_GAME_H_

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_file_names.h"
#include "support/file_text.h"
#include "support/temp_directory.h"

namespace kubo::testing {

// What a save of ANN is called when its draw is 0, raised to 220.
inline constexpr std::string_view kAnnSave = "ANN@@220.SAV";

// The save index naming that save, dated as the test dates are.
inline std::string AnnIndex() { return PaddedName("ANN") + ",ANN@@220.SAV,911221\r\n"; }

// The save files of `dir`.
inline std::vector<std::string> SaveFiles(const TempDirectory& dir) {
  std::vector<std::string> saves;
  for (const std::string& name : dir.Names()) {
    if (name.ends_with(".SAV")) saves.push_back(name);
  }
  return saves;
}

// A high-score file of fifty entries: the top-players list asks for its second page
// with the file open.
inline std::string FullHighScoreFile() {
  std::vector<Standing> standings;
  for (int i = 1; i <= 50; ++i) standings.push_back({"P" + std::to_string(i), 2000 - i});
  return ScoreFileOf(standings);
}

// ANN's two quick turns (aces 1 and twos 2 of game 1, no counter moved) as their save
// file holds them.
inline std::string AnnTwoTurnsSave() { return SaveFileText({" 1", " 2"}, {" 0 ", " 0 "}); }

// Whether a save or a resume was left pending in `dir`: its intent file, done or not.
inline bool SaveLeftPending(const TempDirectory& dir) {
  return dir.Exists(kSaveIntentFileName) || dir.Exists(kDoneSaveIntentFileName);
}

// Checks that `dir` keeps ANN's two quick turns for her next sign-in: the index names
// their save alone, the save holds them, and nothing of the save is left pending. That
// such a directory gives her the game back is the resume's own case
// (tests/flow/resume_saved_game_test.cpp).
inline void ExpectTheKeptGame(const TempDirectory& dir) {
  EXPECT_EQ(dir.Read(kSaveIndexFileName), AnnIndex());
  EXPECT_EQ(SaveFiles(dir), std::vector<std::string>{std::string(kAnnSave)});
  EXPECT_EQ(dir.Read(kAnnSave), AnnTwoTurnsSave());
  EXPECT_FALSE(SaveLeftPending(dir));
}

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_KEPT_GAME_H_
