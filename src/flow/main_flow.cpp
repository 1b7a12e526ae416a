// The step loop and the small steps of the flow that belong to no screen.
#include "flow/main_flow.h"

#include "context/game_progress.h"
#include "core/game_error.h"
#include "files/high_score_file.h"
#include "flow/between_games.h"
#include "flow/instructions_viewer.h"
#include "flow/keep_game.h"
#include "flow/name_entry.h"
#include "flow/quit_dialog.h"
#include "flow/resume_saved_game.h"
#include "flow/start_up.h"
#include "flow/title_screen.h"
#include "rules/sheet.h"
#include "turn/full_redraw.h"
#include "turn/game_end.h"
#include "turn/prompts.h"
#include "turn/rolling.h"
#include "turn/scoring.h"

namespace kubo {
namespace {

// A new sheet; another game of the same player skips the title and the name entry
// and reads the high-score file without a new probe.
Step NewSheet(ProgramContext& ctx) {
  ResetSheet(ctx.game);
  ctx.totals_on_board = TotalsOnBoard::kOpen;
  if (ctx.run.replay_pending) {
    ctx.run.replay_pending = false;
    return Step::kBestScores;
  }
  return Step::kTitleScreen;
}

// The first existence probe of the run: from its start on, every failure ends on the
// error screen (the probe's own handling turns only a missing file into an answer).
Step HighScoreCheck(ProgramContext& ctx) {
  ctx.failure_handling = FailureHandling::kErrorScreen;
  return EnsureHighScoreFile(ctx.files) ? Step::kBestScores : Step::kResumeSavedGame;
}

// The two best scores of the board: the table's and the player's.
Step BestScores(ProgramContext& ctx) {
  const BestScoreTexts best = ReadBestScores(ctx.files, ctx.run.player_name);
  ctx.run.top_score_text = best.top_score;
  if (best.personal_best) ctx.run.personal_best_text = *best.personal_best;
  return Step::kResumeSavedGame;
}

// The last screen of every normal end: a clear screen, which the terminal shows in
// its own colours, the whole window however large, for the shell that comes next.
Step Exit(ProgramContext& ctx) {
  ctx.console.ClearScreen();
  ctx.console.FlushLast();
  return Step::kEnd;
}

// Runs the function of `step`.
Step Dispatch(Step step, ProgramContext& ctx, const std::vector<std::string>& arguments) {
  switch (step) {
    case Step::kStartUp:
      return StartUp(ctx, arguments);
    case Step::kNewSheet:
      return NewSheet(ctx);
    case Step::kTitleScreen:
      return TitleScreen(ctx);
    case Step::kNameEntry:
      return NameEntry(ctx);
    case Step::kHighScoreCheck:
      return HighScoreCheck(ctx);
    case Step::kBestScores:
      return BestScores(ctx);
    case Step::kResumeSavedGame:
      return ResumeSavedGame(ctx);
    case Step::kFullRedraw:
      return FullRedraw(ctx);
    case Step::kResumeTurn:
      return ResumeTurn(ctx);
    case Step::kContinueTurn:
      return ContinueTurn(ctx);
    case Step::kCommandPrompt:
      return CommandPrompt(ctx);
    case Step::kChooseDice:
      return ChooseDice(ctx);
    case Step::kChooseCategory:
      return ChooseCategory(ctx);
    case Step::kApplyScore:
      return ApplyScore(ctx);
    case Step::kCheckGameOver:
      return CheckGameOver(ctx);
    case Step::kTopPlayersFromPrompt:
      return TopPlayersFromPrompt(ctx);
    case Step::kShowInstructions:
      return ShowInstructions(ctx);
    case Step::kQuitDialog:
      return QuitDialog(ctx);
    case Step::kAfterGame:
      return AfterGame(ctx);
    case Step::kPlayAgain:
      return PlayAgain(ctx);
    case Step::kExit:
      return Exit(ctx);
    case Step::kEnd:
      return Step::kEnd;
  }
  return Step::kEnd;
}

}  // namespace

Step RunStep(Step step, ProgramContext& ctx, const std::vector<std::string>& arguments) {
  return InSection(SectionOf(step), [&] { return Dispatch(step, ctx, arguments); });
}

void RunFlow(ProgramContext& ctx, const std::vector<std::string>& arguments) {
  Step step = Step::kStartUp;
  // The game as it stood when the running step began: what a failure keeps of it.
  GameState before_step = ctx.game;
  try {
    while (step != Step::kEnd) {
      const Step ran = step;
      before_step = ctx.game;
      step = RunStep(ran, ctx, arguments);
      FollowGameProgress(ran, ctx);
    }
  } catch (const EndRequested&) {
    // Signals are seen only in waits, so no score is half entered and no file half
    // written here.
    KeepGameAtEnd(ctx);
    throw;
  } catch (GameError& failure) {
    // Reported as ever, after the game in play is kept where it can be, with what came
    // of it. (RunStep turns every other exception into a GameError.)
    KeepGameAtFailure(ctx, failure, before_step);
    throw;
  }
}

}  // namespace kubo
