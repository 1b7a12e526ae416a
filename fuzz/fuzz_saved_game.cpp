// Fuzz target: any bytes as the save index and a save file, resumed at sign-in. The
// input is the index up to its first byte 255 and the save file after it (a complete
// save file of the program's own when there is none). Resuming may fail with a
// GameError; it may never open or delete a file that is no save file, a game it loads
// holds only cells of the game's own form and an open box, and it must save and
// resume again as the same sheet.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/game_error.h"
#include "files/saved_games.h"
#include "flow/name_entry.h"
#include "flow/resume_saved_game.h"
#include "fuzz_context.h"
#include "rules/sheet.h"
#include "support/context_files.h"

namespace {

using kubo::fuzzing::Fail;

constexpr std::string_view kSaveFile = "AL@@@457.SAV";

std::string ProgramSaveFile() {
  std::string bytes;
  for (int i = 0; i < 39; ++i) bytes += i % 3 == 0 ? " 7\r\n" : "..\r\n";
  return bytes + " 0 \r\n 1 \r\n";
}

std::string Cells(const kubo::GameState& game) {
  std::string cells;
  for (int g = 1; g <= kubo::kGames; ++g) {
    for (int r = 1; r <= kubo::kCategoryRows; ++r) cells += game.score_sheet.Cell(r, g) + "|";
  }
  return cells + std::to_string(game.extra_quinzors) + "|" + std::to_string(game.quinzor_state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\xff');
  kubo::fuzzing::FuzzContext f;
  f.Put(kubo::kSaveIndexFileName, input.substr(0, split));
  const std::string own = ProgramSaveFile();
  const std::string_view save = split == std::string_view::npos ? own : input.substr(split + 1);
  f.Put(kSaveFile, save);
  // Files the index may name that are no save files: they must stay as they are.
  f.Put("KUBOLAN.SCO", "scores");
  f.file_system.files["/x"] = "outside";
  f.ctx.run.player_name = kubo::PlayerNameOf("AL");
  kubo::ResetSheet(f.ctx.game);
  const std::string reset = Cells(f.ctx.game);

  bool resumed = false;
  try {
    kubo::ResumeSavedGame(f.ctx);
    resumed = true;
  } catch (const kubo::GameError&) {
    f.ctx.files.Abandon();
  }
  if (f.Get("KUBOLAN.SCO") == nullptr || *f.Get("KUBOLAN.SCO") != "scores" ||
      f.file_system.files["/x"] != "outside") {
    Fail("a file that is no save file was changed");
  }
  const std::string loaded = Cells(f.ctx.game);
  if (!resumed || loaded == reset || f.Get(kSaveFile) != nullptr) return 0;
  // A loaded game holds only the game's own cells, and an open box to play.
  bool open_box = false;
  for (int g = 1; g <= kubo::kGames; ++g) {
    for (int r = 1; r <= kubo::kCategoryRows; ++r) {
      const std::string& cell = f.ctx.game.score_sheet.Cell(r, g);
      open_box = open_box || cell == kubo::kOpenBox;
      const bool number = cell.size() == 2 &&
                          (cell[0] == ' ' || (cell[0] >= '1' && cell[0] <= '9')) &&
                          cell[1] >= '0' && cell[1] <= '9';
      if (cell != kubo::kOpenBox && !number) Fail("a loaded cell is not the game's own", cell);
    }
  }
  if (!open_box) Fail("a loaded game has no open box");

  // The loaded game saves and comes back as it was.
  // Every number once, so the save finds a free name whatever the index names.
  for (int n = 220; n <= 998; ++n) f.random.QueueValue((n + 0.5) / 999);
  try {
    kubo::testing::SaveGame(f.ctx);
    kubo::ResetSheet(f.ctx.game);
    kubo::ResumeSavedGame(f.ctx);
  } catch (const kubo::GameError& error) {
    Fail("a loaded game does not save and resume", error.what());
  }
  if (Cells(f.ctx.game) != loaded)
    Fail("resumed game differs", Cells(f.ctx.game) + " vs " + loaded);
  return 0;
}
