// Resuming a saved game.
#include "flow/resume_saved_game.h"

#include <optional>
#include <string>

#include "files/save_file.h"
#include "terminal/pc_colours.h"

namespace kubo {

Step ResumeSavedGame(Console& console, FileLayer& files, std::string_view player_name,
                     GameState& game, GameProgress& progress) {
  const std::optional<std::string> file = FindSavedGame(files, player_name);
  if (!file) return Step::kFullRedraw;

  console.ClearScreen();
  console.PrintAt("LOADING PREVIOUSLY SAVED GAME....", kGreenOnBlack, 11, 23);
  console.Pause(2);

  // After the pause the entry may be gone (another terminal of this player took
  // it): then nothing is loaded and a new game starts. Once the save is taken, the
  // game exists only here: from then on every end keeps it.
  if (TakeSavedGame(files, player_name, *file, game)) progress = GameProgress::kInPlay;
  return Step::kFullRedraw;
}

}  // namespace kubo
