// The one program context: the console and the platform sources, the game directory
// and its files, the failure handling in force, the game state, what the board shows
// of its totals, what the turn's steps hand on and the values of the run. It is passed
// to the code that needs it; nothing of it is global.
#ifndef KUBO_CONTEXT_PROGRAM_CONTEXT_H_
#define KUBO_CONTEXT_PROGRAM_CONTEXT_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/score_sheet_view.h"
#include "context/game_progress.h"
#include "context/lock_wait_line.h"
#include "context/turn_state.h"
#include "core/clock.h"
#include "core/date_source.h"
#include "core/game_error.h"
#include "core/random_source.h"
#include "files/file_layer.h"
#include "files/shared_change.h"
#include "files/upload_key.h"
#include "rules/game_state.h"
#include "terminal/console.h"

namespace kubo {

// How a failure ends the run: with the short fatal-error report from the launch on,
// with the error screen once the first existence probe of the run (the high-score
// file's at sign-in) has put it in force. The probe itself turns only a missing file
// into an answer and sends every other failure to the error screen.
enum class FailureHandling { kNone, kErrorScreen };

// Values set during the run and kept across its games.
struct RunValues {
  std::string config_path;          // the configuration file of the command line
  std::vector<std::string> roster;  // its player names, padded to 30
  int16_t roster_count = 0;
  std::string upload_file_name;
  int16_t upload_record_count = 0;  // the records the upload file holds
  UploadKey upload_key;             // the constants of the records' codes
  std::string player_name;          // the signed-in name: 30 characters
  std::string top_score_text;       // the board's two best-score fields
  std::string personal_best_text;
  bool replay_pending = false;  // another game of the same player starts next
};

struct ProgramContext {
  ProgramContext(Console& console_in, RandomSource& random_in, DateSource& dates_in,
                 std::string directory_in)
      : console(console_in),
        clock(console_in.clock()),
        random(random_in),
        dates(dates_in),
        directory(std::move(directory_in)) {
    files.ObserveLockWait(&lock_wait_line);
    files.CarryIntentChecks(&intent_checks);
  }

  Console& console;
  Clock& clock;
  RandomSource& random;
  DateSource& dates;
  std::string directory;  // every file of the game lives here
  FileLayer files{directory, DefaultFileSystem(), clock};
  LockWaitLine lock_wait_line{console};  // what a long wait for the lock shows
  FailureHandling failure_handling = FailureHandling::kNone;
  GameState game;
  TotalsOnBoard totals_on_board = TotalsOnBoard::kOpen;  // open until the first score
  TurnState turn;
  GameProgress game_progress = GameProgress::kNone;  // what an end signal still owes it
  RunValues run;
  // What a pending score intent of the directory is checked against: the run's upload
  // file and key, once start-up has read them.
  IntentChecks intent_checks{run.upload_file_name, run.upload_key};
};

}  // namespace kubo

#endif  // KUBO_CONTEXT_PROGRAM_CONTEXT_H_
