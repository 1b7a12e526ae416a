// The end of a game and its files.
#include "flow/game_end.h"

#include <optional>
#include <string>

#include "board/message_panel.h"
#include "core/game_error.h"
#include "core/sections.h"
#include "files/final_score.h"
#include "files/upload_file.h"
#include "rules/sheet.h"
#include "rules/totals.h"
#include "turn/top_players_screen.h"

namespace kubo {
namespace {

void ShowGameOver(Console& console) {
  ClearMessagePanel(console);
  ShowPanelText(console, panel::kGameOver);
  console.Pause(3);
}

}  // namespace

Step CheckGameOver(Console& console, FileLayer& files, DateSource& dates,
                   std::string_view player_name, Contest& contest, const GameState& game,
                   GameProgress& progress) {
  if (AnyBoxOpen(game.score_sheet)) return Step::kResumeTurn;
  EndGame(console, files, dates, player_name, contest, game, progress);
  return Step::kQuitDialog;
}

void EndGame(Console& console, FileLayer& files, DateSource& dates, std::string_view player_name,
             Contest& contest, const GameState& game, GameProgress& progress) {
  ShowGameOver(console);
  const bool rewritten = RecordFinalScore(files, dates, player_name, contest, FinalScore(game));
  // The game's files are done: an end signal from here on owes it nothing.
  progress = GameProgress::kNone;
  if (rewritten) OfferTopPlayers(console, files);
}

bool RecordFinalScore(FileLayer& files, DateSource& dates, std::string_view player_name,
                      Contest& contest, double final_score) {
  // A hang-up records the score outside any step: its failure is still the game's.
  return InSection(section::kGame, [&] {
    std::optional<UploadAppend> upload;
    if (contest.roster_count != 0 && OnRoster(contest.roster, player_name)) {
      upload = UploadAppend{
          contest.upload_file_name,
          BuildUploadRecord(dates.Today(), player_name, final_score, contest.upload_key)};
    }
    const FinalScoreEntered done = EnterFinalScore(files, player_name, final_score, upload);
    if (done.record_number) contest.upload_record_count = *done.record_number;
    return done.entered;
  });
}

}  // namespace kubo
