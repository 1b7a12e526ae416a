// The rows of the step table.
#include "flow/step_table.h"

#include <array>
#include <utility>

#include "core/sections.h"
#include "flow/between_games.h"
#include "flow/exit_screen.h"
#include "flow/game_end.h"
#include "flow/instructions_viewer.h"
#include "flow/name_entry.h"
#include "flow/quit_dialog.h"
#include "flow/resume_saved_game.h"
#include "flow/sign_in_scores.h"
#include "flow/start_up.h"
#include "flow/title_screen.h"
#include "turn/full_redraw.h"
#include "turn/prompts.h"
#include "turn/rolling.h"
#include "turn/scoring.h"

namespace kubo {
namespace {

// Ties each step to its section, its progress mark and a small adapter that hands the step
// function just the services and flow fields it uses. RunStep fetches a row through RowOf, runs
// the adapter and applies the mark; the step returned picks the next row. What one step leaves for
// a later one travels in FlowState: the prompt's change count goes to ChooseDice, the chosen score
// to ApplyScore, and redisplay_only to ResumeTurn. Rows stand in the order of the Step
// enumeration, because RowOf indexes by the step's number and does not search.
constexpr std::array<StepRow, kStepCount> kStepTable = {{
    {Step::kStartUp, section::kStartUp, ProgressMark::kNone,
     [](Services& s, FlowState& f) {
       return StartUp(s.console, s.random, s.files, f.run.arguments, f.run.config_path,
                      f.run.contest);
     }},
    {Step::kNewSheet, section::kStartUp, ProgressMark::kNewSheet,
     [](Services&, FlowState& f) {
       // The flag is shared with the PlayAgain row, which is how a replay by the same player is
       // announced to the new sheet.
       return NewSheet(f.game, f.totals_on_board, f.run.replay_pending);
     }},
    {Step::kTitleScreen, section::kScreens, ProgressMark::kNone,
     [](Services& s, FlowState&) { return TitleScreen(s.console); }},
    {Step::kNameEntry, section::kScreens, ProgressMark::kNone,
     [](Services& s, FlowState& f) { return NameEntry(s.console, f.run.player_name); }},
    {Step::kHighScoreCheck, section::kScreens, ProgressMark::kNone,
     [](Services& s, FlowState& f) { return HighScoreCheck(s.files, f.failure_handling); }},
    {Step::kBestScores, section::kScreens, ProgressMark::kNone,
     [](Services& s, FlowState& f) {
       return BestScores(s.files, f.run.player_name, f.run.top_score_text,
                         f.run.personal_best_text);
     }},
    {Step::kResumeSavedGame, section::kScreens, ProgressMark::kNone,
     [](Services& s, FlowState& f) {
       // Progress goes in by reference because it changes inside the step: once the save is taken,
       // a failure before the return must already find the game in play.
       return ResumeSavedGame(s.console, s.files, f.run.player_name, f.game, f.game_progress);
     }},
    {Step::kFullRedraw, section::kScreens, ProgressMark::kNone,
     [](Services& s, FlowState& f) {
       return FullRedraw(s.console, f.game, f.totals_on_board, f.run.top_score_text,
                         f.run.personal_best_text);
     }},
    {Step::kResumeTurn, section::kScreens, ProgressMark::kNone,
     [](Services&, FlowState& f) { return ResumeTurn(f.redisplay_only); }},
    {Step::kContinueTurn, section::kGame, ProgressMark::kTurnGoesOn,
     [](Services& s, FlowState& f) { return ContinueTurn(s.console, s.random, f.game); }},
    {Step::kCommandPrompt, section::kGame, ProgressMark::kNone,
     [](Services& s, FlowState& f) {
       const CommandChoice choice = CommandPrompt(s.console, s.random, f.game);
       // Stored on every prompt, so no value of an earlier command survives into ResumeTurn or
       // ChooseDice.
       f.redisplay_only = choice.redisplay_only;
       f.change_count = choice.change_count;
       return choice.next;
     }},
    {Step::kChooseDice, section::kGame, ProgressMark::kNone,
     [](Services& s, FlowState& f) {
       return ChooseDice(s.console, s.random, f.game, f.change_count);
     }},
    {Step::kChooseCategory, section::kGame, ProgressMark::kNone,
     [](Services& s, FlowState& f) {
       const CategoryChoice choice = ChooseCategory(s.console, f.game);
       // Kept until the ApplyScore row takes it out and leaves the field empty; running that row
       // without a score here would throw from value().
       f.turn_score = choice.score;
       return choice.next;
     }},
    {Step::kApplyScore, section::kGame, ProgressMark::kScoreEntered,
     [](Services& s, FlowState& f) {
       // The choice is entered once: nothing of it is left for a later step.
       return ApplyScore(s.console, f.game, f.totals_on_board,
                         std::exchange(f.turn_score, std::nullopt).value());
     }},
    {Step::kCheckGameOver, section::kGame, ProgressMark::kNone,
     [](Services& s, FlowState& f) {
       return CheckGameOver(s.console, s.files, s.dates, f.run.player_name, f.run.contest, f.game,
                            f.game_progress);
     }},
    {Step::kTopPlayersFromPrompt, section::kGame, ProgressMark::kNone,
     [](Services& s, FlowState&) { return TopPlayersFromPrompt(s.console, s.files); }},
    {Step::kShowInstructions, section::kScreens, ProgressMark::kNone,
     [](Services& s, FlowState&) { return ShowInstructions(s.console, s.files); }},
    {Step::kQuitDialog, section::kScreens, ProgressMark::kNone,
     [](Services& s, FlowState& f) {
       // The dialog moves the progress itself, through save chosen and saving to none. A mark
       // applied after the step would come too late for a signal during its pause.
       const QuitChoice choice = QuitDialog(s.console, s.files, s.random, s.dates,
                                            f.run.player_name, f.game, f.game_progress);
       // True only when the player answers no to quitting. The other ways out give false, which
       // also clears a true left by the command prompt.
       f.redisplay_only = choice.redisplay_only;
       return choice.next;
     }},
    {Step::kAfterGame, section::kScreens, ProgressMark::kNone,
     [](Services& s, FlowState& f) { return AfterGame(s.console, s.files, f.game); }},
    {Step::kPlayAgain, section::kScreens, ProgressMark::kNone,
     [](Services& s, FlowState& f) { return PlayAgain(s.console, f.game, f.run.replay_pending); }},
    {Step::kExit, section::kExit, ProgressMark::kNone,
     [](Services& s, FlowState&) { return Exit(s.console); }},
    {Step::kEnd, section::kExit, ProgressMark::kNone,
     [](Services&, FlowState&) { return Step::kEnd; }},
}};

// Row i is the row of the step numbered i.
constexpr bool InStepOrder() {
  for (int i = 0; i < kStepCount; ++i) {
    // With the rows of kNewSheet (1) and kTitleScreen (2) swapped, i = 1 would find 2 and the
    // check would fail.
    if (static_cast<int>(kStepTable[i].step) != i) return false;
  }
  return true;
}
// A misplaced row stops the build, so RowOf needs no check of the order at run time.
static_assert(InStepOrder(), "the step table's rows follow the Step enumeration");

}  // namespace

// The index is not range-checked: the step must be one of the enumeration's. The table is constant
// and lasts for the whole run, so the reference stays valid while RunStep runs the row and reads
// its mark afterwards.
const StepRow& RowOf(Step step) { return kStepTable[static_cast<int>(step)]; }

}  // namespace kubo
