// The step loop and the small steps of the flow that belong to no screen.
#include "flow/main_flow.h"

#include "files/high_scores.h"
#include "files/saved_games.h"
#include "flow/after_game.h"
#include "flow/exit_step.h"
#include "flow/game_progress.h"
#include "flow/hang_up.h"
#include "flow/instructions_viewer.h"
#include "flow/name_entry.h"
#include "flow/play_again.h"
#include "flow/quit_dialog.h"
#include "flow/start_up.h"
#include "flow/title_screen.h"
#include "rules/apply_score.h"
#include "rules/category_choice.h"
#include "rules/check_game_over.h"
#include "rules/command_prompt.h"
#include "rules/dice_choice.h"
#include "rules/full_redraw_step.h"
#include "rules/sheet.h"
#include "rules/turn_loop.h"

namespace kubo {
namespace {

// A new sheet; another game of the same player skips the title and the name entry
// and reads the high-score file without a new probe.
Step NewSheet(ProgramContext& ctx) {
  ResetSheet(ctx.game);
  if (ctx.run.replay_pending) {
    ctx.run.replay_pending = false;
    return Step::kBestScores;
  }
  return Step::kTitle;
}

Step HighScoreCheck(ProgramContext& ctx) {
  return EnsureHighScoreFile(ctx) ? Step::kBestScores : Step::kSavedGameCheck;
}

Step BestScores(ProgramContext& ctx) {
  ReadBestScores(ctx);
  return Step::kSavedGameCheck;
}

Step GameEndCheck(ProgramContext& ctx) {
  return CheckGameOver(ctx) ? Step::kQuitDialog : Step::kResumeTurn;
}

}  // namespace

Step RunStep(Step step, ProgramContext& ctx, const std::vector<std::string>& arguments) {
  switch (step) {
    case Step::kStartUp:
      return StartUp(ctx, arguments);
    case Step::kNewSheet:
      return NewSheet(ctx);
    case Step::kTitle:
      return TitleScreen(ctx);
    case Step::kNameEntry:
      return NameEntry(ctx);
    case Step::kHighScoreCheck:
      return HighScoreCheck(ctx);
    case Step::kBestScores:
      return BestScores(ctx);
    case Step::kSavedGameCheck:
      return ResumeSavedGame(ctx);
    case Step::kFullRedraw:
      return FullRedrawStep(ctx);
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
    case Step::kGameEndCheck:
      return GameEndCheck(ctx);
    case Step::kTopPlayersOffer:
      return TopPlayersFromPrompt(ctx);
    case Step::kInstructions:
      return ShowInstructions(ctx);
    case Step::kQuitDialog:
      return QuitDialog(ctx);
    case Step::kAfterGame:
      return AfterGame(ctx);
    case Step::kPlayAgain:
      return PlayAgain(ctx);
    case Step::kExit:
      return ExitStep(ctx);
    case Step::kEnd:
      return Step::kEnd;
  }
  return Step::kEnd;
}

void RunFlow(ProgramContext& ctx, const std::vector<std::string>& arguments) {
  Step step = Step::kStartUp;
  try {
    while (step != Step::kEnd) {
      const Step ran = step;
      step = RunStep(ran, ctx, arguments);
      FollowGameProgress(ran, ctx);
    }
  } catch (const EndRequested& end) {
    // Signals are seen only in waits, so no score is half entered and no file half
    // written here.
    KeepGameAtEnd(ctx, end.exit_status - 128);
    throw;
  }
}

}  // namespace kubo
