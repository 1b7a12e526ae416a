// Keeping the game in play when a signal ends the run.
#include "flow/hang_up.h"

#include <csignal>
#include <exception>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "files/name_padding.h"
#include "files/save_file.h"
#include "flow/error_screen.h"
#include "terminal/pc_colours.h"
#include "turn/record_final_score.h"

namespace kubo {
namespace {

// The row below the board, which ends at row 23.
constexpr int kReportRow = 24;
constexpr std::size_t kReportWidth = 80;

std::string FailureText(const GameError& error) {
  std::string text = error.what();
  if (!error.detail().empty()) text += " (" + error.detail() + ")";
  return text;
}

// Runs the file work `work`, which returns the line to show; a failure becomes the
// line `failed` followed by its cause.
template <typename Work>
std::string Attempt(Work&& work, std::string_view failed) {
  try {
    return work();
  } catch (const GameError& error) {
    return std::string(failed) + FailureText(error);
  } catch (const std::exception& error) {
    return std::string(failed) + FailureText(AsGameError(error));
  } catch (const EndRequested&) {
    // A wait inside the file work (for the directory's lock) met the signal again.
    return std::string(failed) + "the end signal came before the files were written";
  }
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

std::string SaveNow(ProgramContext& ctx) {
  return Attempt(
      [&] {
        const std::string file =
            SaveGame(ctx.files, ctx.run.player_name, ctx.game, ctx.random, ctx.dates.Today());
        return "Game of " + std::string(NameKey(ctx.run.player_name)) + " saved as " + file +
               ": it comes back at the next sign-in.";
      },
      "Game NOT saved: ");
}

std::string RecordNow(ProgramContext& ctx) {
  return Attempt(
      [&] {
        ctx.game.final_score = ctx.game.grand_total;
        const bool entered = RecordFinalScore(ctx);
        std::string score = NumberText(ctx.game.final_score);
        // NumberText leads a number that is not negative with a blank.
        if (score.starts_with(' ')) score.erase(0, 1);
        return "Game over: final score " + score +
               (entered ? ", entered in the high scores." : ".");
      },
      "Final score NOT recorded: ");
}

}  // namespace

bool KeepsGameInPlay(int signal_number) {
  return signal_number == SIGHUP || signal_number == SIGTERM;
}

void KeepGameAtEnd(ProgramContext& ctx, int signal_number) {
  const GameProgress progress = ctx.game_progress;
  ctx.game_progress = GameProgress::kNone;
  const bool keep = KeepsGameInPlay(signal_number);
  if (progress == GameProgress::kNone) return;
  if (progress != GameProgress::kSaveChosen && !keep) return;
  // A wait may have been cut short with a file open for reading (the top-players
  // list, the instructions); it is closed unchanged.
  ctx.files.Abandon();
  // The end signal that brought the run here stays pending; the save still waits for
  // the directory's lock and reads its files as any save does.
  const EndSignalsDeferred deferred = ctx.files.DeferEndSignals();
  const std::string line = progress == GameProgress::kScoreToRecord ? RecordNow(ctx) : SaveNow(ctx);
  ctx.files.Abandon();
  Report(ctx.console, line);
}

}  // namespace kubo
