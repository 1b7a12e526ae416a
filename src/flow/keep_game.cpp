// Keeping the game in play when a signal, the end of the keyboard input or a failure
// ends the run.
#include "flow/keep_game.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "files/name_padding.h"
#include "files/save_file.h"
#include "flow/game_end.h"
#include "rules/totals.h"
#include "terminal/keyboard_input_ended.h"
#include "terminal/pc_colours.h"

namespace kubo {
namespace {

// The row below the board, which ends at row 23.
constexpr int kReportRow = 24;
constexpr std::size_t kReportWidth = 80;

constexpr std::string_view kInputEndedText = "keyboard input ended; ";

// The file work the end of the run owes the game in play.
enum class Owed { kNothing, kSave, kFinalScore };

// What an end signal or the end of the keyboard input owes the game: no key can come
// any more, and every game on the board is kept.
Owed OwedAtEnd(GameProgress progress) {
  switch (progress) {
    case GameProgress::kNone:
      return Owed::kNothing;
    case GameProgress::kInPlay:
    case GameProgress::kSaveChosen:
    case GameProgress::kSaving:
      return Owed::kSave;
    case GameProgress::kScoreToRecord:
      return Owed::kFinalScore;
  }
  return Owed::kNothing;
}

// What any other failure owes the game: the save of a game in play. The player's own
// save failing is not made again (the same files would fail the same way), and after
// the last box the failure is that of the final score's record, or it comes after it.
Owed OwedAtFailure(GameProgress progress) {
  switch (progress) {
    case GameProgress::kInPlay:
    case GameProgress::kSaveChosen:
      return Owed::kSave;
    case GameProgress::kNone:
    case GameProgress::kSaving:
    case GameProgress::kScoreToRecord:
      return Owed::kNothing;
  }
  return Owed::kNothing;
}

// What came of that work.
struct Kept {
  Owed work = Owed::kNothing;
  std::string save_file;               // the save's name, once made
  std::string final_score;             // the final score as text, once recorded
  bool entered = false;                // whether it entered the high scores
  std::optional<std::string> failure;  // what stopped the work
};

std::string FailureText(const GameError& error) {
  std::string text = error.what();
  if (!error.detail().empty()) text += " (" + error.detail() + ")";
  return text;
}

// Runs the file work `work`; returns what stopped it, or nothing when it was done.
template <typename Work>
std::optional<std::string> Attempt(Work&& work) {
  try {
    work();
    return std::nullopt;
  } catch (const GameError& error) {
    return FailureText(error);
  } catch (const std::exception& error) {
    return FailureText(AsGameError(error));
  } catch (const EndRequested&) {
    // A wait inside the file work (for the directory's lock) met the signal again.
    return std::string("the end signal came before the files were written");
  }
}

// Does the work `owed` for `player_name` with no screen and says what came of it: a
// save of `game`, or the record of its final score.
Kept DoOwedWork(Services& services, std::string_view player_name, Contest& contest, Owed owed,
                const GameState& game) {
  FileLayer& files = services.files;
  Kept kept;
  kept.work = owed;
  if (owed == Owed::kNothing) return kept;
  // A wait may have been cut short with a file open for reading (the top-players
  // list, the instructions); it is closed unchanged.
  files.Abandon();
  // An end signal that brought the run here, or one that comes now (a second Ctrl-C),
  // stays pending; the save still waits for the directory's lock (half a minute at
  // most: the system may be going down) and reads its files as any save does.
  const EndSignalsDeferred deferred = files.DeferEndSignals();
  const FileLayer::LockWaitLimit limit = files.LimitLockWait(kHangUpLockWaitMs);
  kept.failure = Attempt([&] {
    if (owed == Owed::kSave) {
      kept.save_file = SaveGame(files, player_name, game, services.random, services.dates.Today());
      return;
    }
    const double final_score = FinalScore(game);
    kept.entered = RecordFinalScore(files, services.dates, player_name, contest, final_score);
    kept.final_score = NumberText(final_score);
    // NumberText leads a number that is not negative with a blank.
    if (kept.final_score.starts_with(' ')) kept.final_score.erase(0, 1);
  });
  files.Abandon();
  return kept;
}

// The line below the board after an end signal, for the game of `player_name`.
std::string SignalLine(std::string_view player_name, const Kept& kept) {
  if (kept.work == Owed::kSave) {
    if (kept.failure) return "Game NOT saved: " + *kept.failure;
    return "Game of " + std::string(NameKey(player_name)) + " saved as " + kept.save_file +
           ": it comes back at the next sign-in.";
  }
  if (kept.failure) return "Final score NOT recorded: " + *kept.failure;
  return "Game over: final score " + kept.final_score +
         (kept.entered ? ", entered in the high scores." : ".");
}

// The line of the error screen after the end of the keyboard input.
std::string InputEndLine(const Kept& kept) {
  std::string line(kInputEndedText);
  if (kept.work == Owed::kSave) {
    if (kept.failure) return line + "game NOT saved: " + *kept.failure;
    return line + "game saved as " + kept.save_file;
  }
  if (kept.failure) return line + "final score NOT recorded: " + *kept.failure;
  return line + "final score " + kept.final_score + (kept.entered ? " in the high scores" : "");
}

// The line of the error screen after any other failure: a save of the game in play is
// the only work a failure is owed.
std::string FailureLine(const Kept& kept) {
  if (kept.failure) return "The game was NOT saved: " + *kept.failure;
  return "The game was saved as " + kept.save_file + ".";
}

// Shows the line in light grey on black below the board. A terminal gone with the
// hang-up cannot show it; that is no failure of the game, and the run ends all the
// same.
void Report(Console& console, std::string_view line) {
  try {
    console.PrintAt(std::string(kReportWidth, ' '), kLightGreyOnBlack, kReportRow, 1);
    console.PrintAt(line.substr(0, kReportWidth), kLightGreyOnBlack, kReportRow, 1);
    console.Flush();
  } catch (const GameError&) {
  } catch (const EndRequested&) {
  }
}

}  // namespace

void KeepGameAtEnd(Services& services, std::string_view player_name, Contest& contest,
                   const GameState& game, GameProgress& progress) {
  const GameProgress owing = progress;
  progress = GameProgress::kNone;
  const Kept kept = DoOwedWork(services, player_name, contest, OwedAtEnd(owing), game);
  if (kept.work != Owed::kNothing) Report(services.console, SignalLine(player_name, kept));
}

void KeepGameAtFailure(Services& services, std::string_view player_name, Contest& contest,
                       const GameState& game, GameProgress& progress, GameError& failure,
                       const GameState& before_step) {
  if (dynamic_cast<const KeyboardInputEnded*>(&failure) != nullptr) {
    // No key can come any more, as after a hang-up: the game is kept the same way.
    // The keys ran out in a wait, so no step is half done.
    const Owed owed = OwedAtEnd(progress);
    if (owed == Owed::kNothing) return;
    progress = GameProgress::kNone;
    failure.RecordOutcome(InputEndLine(DoOwedWork(services, player_name, contest, owed, game)));
    return;
  }
  // What the failure itself cut short (the player's save, the final score's record)
  // the report tells from the progress. The save draws nothing, so the error screen
  // is still drawn in the colours last set.
  const Owed owed = OwedAtFailure(progress);
  if (owed == Owed::kNothing) return;
  progress = GameProgress::kNone;
  failure.RecordOutcome(FailureLine(DoOwedWork(services, player_name, contest, owed, before_step)));
}

}  // namespace kubo
