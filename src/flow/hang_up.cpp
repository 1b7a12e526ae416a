// Keeping the game in play when a signal or the end of the keyboard input ends the run.
#include "flow/hang_up.h"

#include <csignal>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "files/name_padding.h"
#include "files/save_file.h"
#include "flow/error_screen.h"
#include "terminal/pc_colours.h"
#include "turn/game_end.h"

namespace kubo {
namespace {

// The row below the board, which ends at row 23.
constexpr int kReportRow = 24;
constexpr std::size_t kReportWidth = 80;

constexpr std::string_view kInputEndedText = "keyboard input ended; ";

// The file work the end of the run owes the game in play.
enum class Owed { kNothing, kSave, kFinalScore };

Owed OwedAtEnd(GameProgress progress, bool keeps_unfinished_game) {
  switch (progress) {
    case GameProgress::kNone:
      return Owed::kNothing;
    case GameProgress::kInPlay:
      return keeps_unfinished_game ? Owed::kSave : Owed::kNothing;
    case GameProgress::kSaveChosen:
      return Owed::kSave;
    case GameProgress::kScoreToRecord:
      return Owed::kFinalScore;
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

// Does the work `owed` with no screen and says what came of it.
Kept DoOwedWork(ProgramContext& ctx, Owed owed) {
  Kept kept;
  kept.work = owed;
  if (owed == Owed::kNothing) return kept;
  // A wait may have been cut short with a file open for reading (the top-players
  // list, the instructions); it is closed unchanged.
  ctx.files.Abandon();
  // An end signal that brought the run here stays pending; the save still waits for
  // the directory's lock (half a minute at most: the system may be going down) and
  // reads its files as any save does.
  const EndSignalsDeferred deferred = ctx.files.DeferEndSignals();
  const FileLayer::LockWaitLimit limit = ctx.files.LimitLockWait(kHangUpLockWaitMs);
  kept.failure = Attempt([&] {
    if (owed == Owed::kSave) {
      kept.save_file =
          SaveGame(ctx.files, ctx.run.player_name, ctx.game, ctx.random, ctx.dates.Today());
      return;
    }
    ctx.game.final_score = ctx.game.grand_total;
    kept.entered = RecordFinalScore(ctx);
    kept.final_score = NumberText(ctx.game.final_score);
    // NumberText leads a number that is not negative with a blank.
    if (kept.final_score.starts_with(' ')) kept.final_score.erase(0, 1);
  });
  ctx.files.Abandon();
  return kept;
}

// The line below the board after an end signal.
std::string SignalLine(const ProgramContext& ctx, const Kept& kept) {
  if (kept.work == Owed::kSave) {
    if (kept.failure) return "Game NOT saved: " + *kept.failure;
    return "Game of " + std::string(NameKey(ctx.run.player_name)) + " saved as " + kept.save_file +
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

bool KeepsGameInPlay(int signal_number) {
  return signal_number == SIGHUP || signal_number == SIGTERM;
}

void KeepGameAtEnd(ProgramContext& ctx, int signal_number) {
  const GameProgress progress = ctx.game_progress;
  ctx.game_progress = GameProgress::kNone;
  const Kept kept = DoOwedWork(ctx, OwedAtEnd(progress, KeepsGameInPlay(signal_number)));
  if (kept.work != Owed::kNothing) Report(ctx.console, SignalLine(ctx, kept));
}

KeyboardInputEnded KeepGameAtInputEnd(ProgramContext& ctx, const KeyboardInputEnded& ended) {
  const GameProgress progress = ctx.game_progress;
  ctx.game_progress = GameProgress::kNone;
  // No key can come any more, as after a hang-up: the game is kept the same way.
  const Kept kept = DoOwedWork(ctx, OwedAtEnd(progress, true));
  if (kept.work == Owed::kNothing) return ended;
  return ended.WithOutcome(InputEndLine(kept));
}

}  // namespace kubo
